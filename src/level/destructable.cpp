/*
 * Turns hits into health loss and, once the health is gone, into one counted break. DeductHealth
 * lowers Enemyhealth and shows the feedback; OnUpdate, not the hit, notices the empty health and
 * calls DestroySkull, so several hits in one frame still break the skull once. Both methods find
 * the gun by asking which tagged objects exist in the scene, using the tables below. The tally is
 * raised before GameComplete is called, because that method compares the new count.
 */
#include "level/destructable.h"

#include <string_view>
#include <utility>

#include "level/target_count.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

namespace {

struct GunDamage {
    std::string_view tag;
    float amount;
};

// In the order a hit tests them; "Player10" is the final step, taken on every hit.
constexpr GunDamage kDamageSteps[] = {
    {"SpecialPlayer", 200}, {"SpecialPlayer2", 250}, {"SpecialPlayer3", 350}, {"SpecialPlayer4", 500}, {"Snipers", 150},
    {"Player2", 10},        {"Player3", 20},         {"Player4", 30},         {"Player5", 40},         {"Player6", 43},
    {"Player7", 45},        {"Player8", 50},         {"Player9", 55},
};
// Kept out of the table because its absence matters too: without this tag the hit subtracts the
// current deductHealth instead.
constexpr GunDamage kFinalStep{"Player10", 65};

// For breaking, only the presence of one of these counts, not which one. "Player" has no damage
// step, so with that tag alone a hit costs deductHealth once.
constexpr std::string_view kStandardGuns[] = {"Player2", "Player3", "Player4", "Player5",  "Player6",
                                              "Player7", "Player8", "Player9", "Player10", "Player"};

}  // namespace

void Destructable::DeductHealth() {
    const engine::Runtime& rt = runtime();
    for (const GunDamage& step : kDamageSteps) {
        if (!rt.FindWithTag(step.tag)) continue;
        // Stored as well as subtracted, because the fallback after the loop reads it. With only
        // Player4 present a hit takes 30 here and 30 there, 60 in all; with Player2 and Player4 it
        // takes 10 + 30 + 30 = 70.
        deductHealth = step.amount;
        Enemyhealth -= step.amount;
        ShowHit();
    }
    if (rt.FindWithTag(kFinalStep.tag)) {
        deductHealth = kFinalStep.amount;
        Enemyhealth -= kFinalStep.amount;
    } else {
        Enemyhealth -= deductHealth;
    }
    ShowHit();
}

void Destructable::ShowHit() {
    if (healthBarUI) healthBarUI->SetActive(true);
    if (EnemyShield) EnemyShield->SetActive(true);
    if (SkullBlastEffect) SkullBlastEffect->SetActive(true);
    // Each call runs its own one-second timer, so after a second hit 0.6 seconds later the first
    // timer hides the feedback 0.4 seconds after that hit.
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
    if (Enemyhealth > maxHealth) Enemyhealth = maxHealth;
}

void Destructable::Spawn(const engine::GameObject* effect) {
    if (effect) runtime().Instantiate(*effect, transform().position(), engine::Quaternion::identity());
}

void Destructable::DestroySkull() {
    if (broken_) return;  // the removal ends its frame steps; count it once whatever calls this
    const engine::Runtime& rt = runtime();
    // This reference names a component, while Spawn needs the object that owns it; a null stays
    // null and Spawn skips it.
    const engine::GameObject* skull = skullEffect ? &skullEffect->gameObject() : nullptr;
    const std::pair<std::string_view, const engine::GameObject*> specialGuns[] = {
        {"SpecialPlayer", SG1_Effect.get()},
        {"SpecialPlayer2", SG2_Effect.get()},
        {"SpecialPlayer3", SG3_Effect.get()},
        {"SpecialPlayer4", SG4_Effect.get()},
        {"Snipers", skull},
    };
    bool found = false;
    for (const auto& [tag, effect] : specialGuns)
        if (rt.FindWithTag(tag)) {
            Spawn(effect);
            found = true;
            // The first match in table order decides, so with SpecialPlayer and Snipers both
            // present only SG1_Effect is spawned.
            break;
        }
    if (!found) {
        for (std::string_view tag : kStandardGuns)
            if (rt.FindWithTag(tag)) {
                found = true;
                break;
            }
        if (!found) return;  // no gun in the scene: the skull stays and tries again next frame
        Spawn(skull);
        Spawn(_specialEffect.get());
    }

    // Set only after a gun was found, since setting it earlier would block the retry on the next
    // frame.
    broken_ = true;
    runtime().Destroy(&gameObject());
    if (_skullDestroyed) runtime().Destroy(_skullDestroyed.get());
    if (targetCount) {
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
