/*
 * Each update takes the held weapon from the inventory, finds its animation system and steers the
 * four arms by the movement state that system reports. OnStart must come first: it turns the arms'
 * resting positions into one set of targets per entry, and Handler then reads both lists by the
 * same index. With no inventory, weapon or animation system the arms stay as they are, shown or
 * hidden.
 */
#include "weapons/crosshair.h"

#include "input/u_input.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"
#include "weapons/weapon_animation_system.h"

namespace Halberd::UI {

namespace {
engine::Vector3 LocalOf(const engine::Ref<engine::Image>& arm) {
    return arm ? arm->transform().localPosition() : engine::Vector3::zero();
}
// Moves an arm by at most `step` and never past its target, so it ends on the target itself, which
// the arrival test in Handler relies on.
void MoveArm(const engine::Ref<engine::Image>& arm, const engine::Vector3& target, float step) {
    if (arm)
        arm->transform().SetLocalPosition(engine::Vector3::MoveTowards(arm->transform().localPosition(), target, step));
}
}  // namespace

void Crosshair::OnStart() {
    // The force scales the resting offset: an arm resting at (0, 20, 0) with a force of 1.5 gets
    // the target (0, 30, 0).
    for (const CrosshairParam& p : crosshairParam)
        crosshairVectors.push_back(
            {LocalOf(up) * p.force, LocalOf(down) * p.force, LocalOf(left) * p.force, LocalOf(right) * p.force});
}

void Crosshair::OnUpdate() {
    IInventory* inv = inventory.get();
    if (!inv) return;
    engine::Transform* active = inv->GetActiveWeapon();
    if (!active) return;
    auto* weaponSwitch = dynamic_cast<IWeaponSwitch*>(inv);
    if (weaponSwitch && weaponSwitch->IsSelect()) weaponAnimationSystem.Reset();
    // Follow the weapon in hand: between a select and its show the switching flag is
    // already down, and the old weapon's frozen state would otherwise stay in use.
    if (followed_.get() != active) weaponAnimationSystem.Reset();
    if (!weaponAnimationSystem) {
        weaponAnimationSystem = active->gameObject().GetComponent<WeaponAnimationSystem>();
        followed_ = active;
    }
    if (!weaponAnimationSystem) return;
    Handler(weaponAnimationSystem->ActiveState());
    ShowArms(!UInput::GetButton("Sight"));
}

void Crosshair::Handler(const std::string& state) {
    if (state == lastState) return;
    for (std::size_t i = 0; i < crosshairParam.size() && i < crosshairVectors.size(); ++i) {
        // A state with no entry leaves the arms where they are and lastState unchanged.
        if (crosshairParam[i].state != state) continue;
        // A speed of 100 over a 0.02 s frame lets an arm move up to 2 units.
        const float maxStep = crosshairParam[i].speed * time().deltaTime();
        const CrosshairVectors& target = crosshairVectors[i];
        MoveArm(up, target.up, maxStep);
        MoveArm(down, target.down, maxStep);
        MoveArm(left, target.left, maxStep);
        MoveArm(right, target.right, maxStep);
        if (up && up->transform().localPosition() == target.up) lastState = state;
    }
}

void Crosshair::ShowArms(bool shown) {
    for (const engine::Ref<engine::Image>* arm : {&up, &down, &left, &right})
        if (*arm) (*arm)->SetEnabled(shown);
}

void Crosshair::Register(engine::TypeRegistry& r) {
    r.Component<Crosshair>("Halberd::UI::Crosshair")
        .Field("inventory", &Crosshair::inventory)
        .Field("up", &Crosshair::up)
        .Field("down", &Crosshair::down)
        .Field("left", &Crosshair::left)
        .Field("right", &Crosshair::right)
        .Field("crosshairParam", &Crosshair::crosshairParam)
        .ReadOnly("crosshairVectors", &Crosshair::crosshairVectors)
        .ReadOnly("lastState", &Crosshair::lastState);
}

}  // namespace Halberd::UI
