/*
 * Runs a breakable target from hit to removal. DeductHealth lowers Enemyhealth and shows the
 * feedback, OnUpdate moves the slider and notices when the health has run out, and DestroySkull
 * spawns the effect, removes the object and raises the tally. The gun is looked up through the
 * catalog's tags both when damage is dealt and when the skull breaks, so the catalog's order
 * affects both results.
 */
#include "level/destructable.h"

#include <span>

#include "game/gun_catalog.h"
#include "level/target_count.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

namespace {

// The gun tags a hit tests, in order, are those with an amount of their own; the last of
// them ("Player10") is the final step, taken on every hit.
constexpr std::span<const GunTag> RatedTags() {
    // Counts only the leading entries with damage: a rated tag placed after an unrated one would
    // be left out.
    std::size_t n = 0;
    while (n < GunCatalog::Tags().size() && GunCatalog::Tags()[n].skullDamage > 0) ++n;
    return GunCatalog::Tags().first(n);
}
constexpr std::span<const GunTag> kDamageSteps = RatedTags().first(RatedTags().size() - 1);
constexpr const GunTag& kFinalStep = RatedTags().back();
// Stops the build if a catalog change puts another tag last, since DeductHealth treats the last
// rated tag differently from the rest.
static_assert(kFinalStep.name == "Player10");

}  // namespace

// With health 100 and one matching step of 20, the loop leaves 80 and sets deductHealth to 20,
// then the else branch takes 20 again, leaving 60. If Player10 is the only tag found, its amount
// comes off once. With no tag found, deductHealth comes off once, at whatever value the scene or
// an earlier hit left in it.
void Destructable::DeductHealth() {
    const engine::Runtime& rt = runtime();
    for (const GunTag& step : kDamageSteps) {
        if (!rt.FindWithTag(step.name)) continue;
        deductHealth = static_cast<float>(step.skullDamage);
        Enemyhealth -= static_cast<float>(step.skullDamage);
        ShowHit();
    }
    if (rt.FindWithTag(kFinalStep.name)) {
        deductHealth = static_cast<float>(kFinalStep.skullDamage);
        Enemyhealth -= static_cast<float>(kFinalStep.skullDamage);
    } else {
        Enemyhealth -= deductHealth;
    }
    ShowHit();
}

void Destructable::ShowHit() {
    if (healthBarUI) healthBarUI->SetActive(true);
    if (EnemyShield) EnemyShield->SetActive(true);
    if (SkullBlastEffect) SkullBlastEffect->SetActive(true);
    // Each call starts its own countdown: with hits at 0 and 0.6 seconds, the first countdown
    // hides everything at 1.0, only 0.4 seconds after the second hit.
    StartRoutine(HideAfterHit());
}

engine::Routine Destructable::HideAfterHit() {
    co_await engine::WaitForSeconds(1.0f);
    if (healthBarUI) healthBarUI->SetActive(false);
    if (EnemyShield) EnemyShield->SetActive(false);
    if (SkullBlastEffect) SkullBlastEffect->SetActive(false);
}

void Destructable::OnUpdate() {
    if (slider) slider->SetValue(CalculateHealth());
    if (Enemyhealth <= 0) DestroySkull();
    // Capping comes after the slider update, so the slider is given the uncapped ratio for one
    // frame.
    if (Enemyhealth > maxHealth) Enemyhealth = maxHealth;
}

void Destructable::Spawn(const engine::GameObject* effect) {
    if (effect) runtime().Instantiate(*effect, transform().position(), engine::Quaternion::identity());
}

void Destructable::DestroySkull() {
    if (broken_) return;  // the removal ends its frame steps; count it once whatever calls this
    const engine::Runtime& rt = runtime();
    const engine::GameObject* skull = skullEffect ? &skullEffect->gameObject() : nullptr;
    const engine::GameObject* specialEffects[] = {SG1_Effect.get(), SG2_Effect.get(), SG3_Effect.get(),
                                                  SG4_Effect.get()};
    // The first tag found picks the effect; the standard tags come last in the catalog's
    // order, so any of them found means none of the others is there.
    const GunTag* found = nullptr;
    for (const GunTag& tag : GunCatalog::Tags())
        if (rt.FindWithTag(tag.name)) {
            found = &tag;
            break;
        }
    if (!found) return;  // no gun in the scene: the skull stays and tries again next frame
    switch (found->family) {
        // The number counts from 1, so a Special tag must carry 1 to 4 to index this array; an
        // unassigned effect spawns nothing.
        case GunTagFamily::Special: Spawn(specialEffects[found->number - 1]); break;
        case GunTagFamily::Sniper: Spawn(skull); break;
        case GunTagFamily::Standard:
            Spawn(skull);
            Spawn(_specialEffect.get());
            break;
    }

    // Set only after a gun was found, because setting it earlier would block the retry on later
    // frames.
    broken_ = true;
    runtime().Destroy(&gameObject());
    if (_skullDestroyed) runtime().Destroy(_skullDestroyed.get());
    if (targetCount) {
        // The count must rise before the call, since GameComplete compares it with the total as it
        // stands.
        targetCount->targetValue += 1;
        targetCount->GameComplete();
    }
}

void Destructable::Register(engine::TypeRegistry& r) {
    r.Component<Destructable>("Destructable")
        .Field("Enemyhealth", &Destructable::Enemyhealth)
        .Field("maxHealth", &Destructable::maxHealth)
        .Field("deductHealth", &Destructable::deductHealth)
        .Field("slider", &Destructable::slider)
        .Field("healthBarUI", &Destructable::healthBarUI)
        .Field("EnemyShield", &Destructable::EnemyShield)
        .Field("SkullBlastEffect", &Destructable::SkullBlastEffect)
        .Field("targetCount", &Destructable::targetCount)
        .Field("_skullDestroyed", &Destructable::_skullDestroyed)
        .Field("skullEffect", &Destructable::skullEffect)
        .Field("_specialEffect", &Destructable::_specialEffect)
        .Field("SG1_Effect", &Destructable::SG1_Effect)
        .Field("SG2_Effect", &Destructable::SG2_Effect)
        .Field("SG3_Effect", &Destructable::SG3_Effect)
        .Field("SG4_Effect", &Destructable::SG4_Effect)
        .ReadOnly("CalculateHealth", &Destructable::CalculateHealth)
        .Operation("DeductHealth", &Destructable::DeductHealth)
        .Operation("DestroySkull", &Destructable::DestroySkull)
        .Operation("CalculateHealth", &Destructable::CalculateHealth);
}
