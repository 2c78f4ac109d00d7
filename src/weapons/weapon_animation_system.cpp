/*
 * Each update turns the player's input and the magazine's state into animator parameters and a set
 * of named flags, then shifts the weapon's transform for sway and jumps. The flags live in two
 * parallel arrays, names and values, which the State enum indexes. OnStart has to run first: it
 * fills both arrays, finds the components on this object and on the hierarchy's root, and records
 * the rest position that the sway is measured from. Without an Animator the flags and the sway
 * still work.
 */
#include "weapons/weapon_animation_system.h"

#include <cmath>

#include "input/u_input.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/scene_io/type_registry.h"
#include "weapons/safe_rotation.h"
#include "weapons/weapon_reload_system.h"

namespace Halberd {

namespace {
// ActiveState returns a reference, so its fallback text needs storage that outlives the call.
const std::string kNoActiveState = "No active state";
}  // namespace

// The order has to match the State enum, because Set uses the enum value as an index. It is also
// the priority in ActiveState, where the lower index wins.
std::vector<std::string> WeaponAnimationSystem::InitStates() {
    return {"Idle", "Walk", "Run", "Fire", "Sight", "Reload", "Fall", "Jump", "TakeOut", "Crouch", "TakeUp"};
}

// An index past the end is dropped, as happens before OnStart has sized the array or when an
// overriding InitStates returns a shorter list.
void WeaponAnimationSystem::Set(State s, bool on) {
    if (static_cast<std::size_t>(s) < stateValue.size()) stateValue[static_cast<std::size_t>(s)] = on;
}

// With Walk (1) and Fire (3) both set, the scan stops at index 1 and gives "Walk". The reference
// points into stateName, so it holds as long as that vector is left unchanged.
const std::string& WeaponAnimationSystem::ActiveState() const {
    for (std::size_t i = 0; i < stateValue.size() && i < stateName.size(); ++i)
        if (stateValue[i]) return stateName[i];
    return kNoActiveState;
}

bool WeaponAnimationSystem::StateValue(std::string_view name) const {
    for (std::size_t i = 0; i < stateValue.size() && i < stateName.size(); ++i)
        if (stateName[i] == name) return stateValue[i];
    return false;
}

float WeaponAnimationSystem::MoveAmount() const {
    // Axes at 0.8 and -0.6 add up to 1.4, which is cut to 1.
    return engine::Mathf::Clamp01(std::abs(UInput::GetAxis("Vertical")) + std::abs(UInput::GetAxis("Horizontal")));
}

bool WeaponAnimationSystem::switching() const { return weaponSwitch_ && weaponSwitch_->IsSelect(); }

void WeaponAnimationSystem::OnStart() {
    animator = GetComponent<engine::Animator>();
    if (!animator)
        log().Warning("WeaponAnimationSystem: no Animator on the weapon; it is held without its animations", this);
    weaponReloadSystem = GetComponent<WeaponReloadSystem>();
    // The rig's components are looked up on the topmost object, so the weapon has to be parented
    // under the rig before it starts. If they are missing, JumpSway returns early and switching()
    // answers false.
    engine::GameObject& root = transform().root().gameObject();
    characterController = root.GetComponent<engine::CharacterController>();
    inventory = root.GetComponent<IInventory>();
    weaponSwitch_ = root.GetComponent<IWeaponSwitch>();
    def = transform().localPosition();
    stateName = InitStates();
    // This has to come before the first Set, which ignores indices outside the array.
    stateValue.assign(stateName.size(), false);
    Set(TakeOut, false);
    Set(TakeUp, true);
}

void WeaponAnimationSystem::OnUpdate() {
    engine::Animator* anim = animator.get();
    const WeaponReloadSystem* reload = weaponReloadSystem.get();
    const int bullets = reload ? reload->bulletCount : 0;

    // Movement.
    const float horizontal = UInput::GetAxis("Horizontal");
    const float vertical = UInput::GetAxis("Vertical");
    if (horizontal != 0 || vertical != 0) {
        // Running needs forward input alone; with sideways input as well, holding "Run" still
        // counts as walking.
        if (UInput::GetButton("Run") && horizontal == 0 && vertical > 0) {
            if (anim) anim->SetInteger("Movement", 2);
            Set(Run, true);
            Set(Walk, false);
            Set(Idle, false);
        } else {
            if (anim) anim->SetInteger("Movement", 1);
            Set(Walk, true);
            Set(Run, false);
            Set(Idle, false);
        }
    } else if (!UInput::GetButton("Fire") && !UInput::GetButton("Jump")) {
        // Reached with both axes at 0 and neither "Fire" nor "Jump" held. While one of those is
        // held, the movement value and flags stay as the last frame left them.
        if (anim) anim->SetInteger("Movement", 0);
        Set(Idle, true);
        Set(Walk, false);
    }

    // Fire.
    Set(Fire, true);
    // The press is tested before the hold because the button also counts as held in the frame it
    // goes down. An empty magazine gives 0 in the press frame and -1 while the button stays down.
    int fire = -1;
    if (UInput::GetButtonDown("Fire") && bullets >= 1)
        fire = 1;
    else if (UInput::GetButton("Fire") && bullets >= 1)
        fire = 2;
    else if (UInput::GetButtonDown("Fire") && bullets <= 0)
        fire = 0;
    if (anim) anim->SetInteger("Fire", fire);

    // Sight.
    if (UInput::GetButton("Sight")) {
        Set(Sight, true);
        if (anim) anim->SetBool("Sight", true);
    } else if (UInput::GetButtonUp("Sight")) {
        Set(Sight, false);
        if (anim) anim->SetBool("Sight", false);
    }

    // Reload: a press with a full magazine shows no reload, though the reload timer runs.
    if (reload && reload->clipCount >= 0) {
        // The press is tested before isReloading, so the animation starts even if that flag is not
        // up yet. With a maximum of 30, a press at 0 bullets sends 0 and a press at 1 to 29 sends
        // 1; the value then stays until an update finds the reload over.
        const bool pressed = UInput::GetButtonDown("Reload");
        if (pressed && bullets == 0) {
            Set(Reload, true);
            if (anim) anim->SetInteger("Reload", 0);
        } else if (pressed && bullets >= 1 && bullets <= reload->maxBulletCount - 1) {
            Set(Reload, true);
            if (anim) anim->SetInteger("Reload", 1);
        } else if (!reload->isReloading) {
            Set(Reload, false);
            if (anim) anim->SetInteger("Reload", -1);
        }
    }

    // Crouch.
    if (UInput::GetButtonDown("Crouch")) Set(Crouch, true);
    if (UInput::GetButtonUp("Crouch")) Set(Crouch, false);

    if (switching() && anim) anim->SetTrigger("TakeOut");

    // JumpSway comes second because it reads the position RotationSway has just written and
    // changes its height alone.
    if (useSway) RotationSway(transform());
    JumpSway(transform());
}

void WeaponAnimationSystem::RotationSway(engine::Transform& weapon) {
    const float dt = time().deltaTime();
    const float mouseX = UInput::GetAxis("Mouse X");
    const float mouseY = UInput::GetAxis("Mouse Y");
    // With amount 0.02 and maxAmount 0.03, a look input of 2 gives -0.04, which is held at -0.03.
    // The minus sign makes the weapon trail behind the look.
    const float sx = engine::Mathf::Clamp(-(mouseX * amount), -maxAmount, maxAmount);
    const float sy = engine::Mathf::Clamp(-(mouseY * amount), -maxAmount, maxAmount);
    // The target is built from the rest position, so offsets do not add up over frames. At smooth
    // 3 and a frame of 0.02 s, the weapon covers 0.06 of the remaining way.
    weapon.SetLocalPosition(
        engine::Vector3::Lerp(weapon.localPosition(), {def.x + sx, def.y + sy, def.z}, dt * smooth));

    // The quaternion's components are added to the angles in degrees as they are: the
    // feel of the sway was tuned with it.
    const engine::Quaternion current = weapon.localRotation();
    const engine::Quaternion tilt =
        engine::Quaternion::Euler(mouseY * tiltAngle + current.x, staticY, mouseX * tiltAngle + current.z);
    // With no look input the tilt is close to zero around x and z, so the blend brings the weapon
    // back to its staticY yaw.
    weapon.SetLocalRotation(SafeRotation(engine::Quaternion::Slerp(current, tilt, dt * smoothRotation), current));
}

void WeaponAnimationSystem::JumpSway(engine::Transform& weapon) {
    if (!characterController) return;
    const float dt = time().deltaTime();
    engine::Vector3 position = weapon.localPosition();
    const float y = position.y;
    float target = def.y;
    float fraction = smoothLand * dt;
    if (!characterController->isGrounded()) {
        // The airborne target is relative to the present height, not to the rest height. With
        // maxYPosJump 0.1, smoothJump 5 and a frame of 0.02 s, the fraction is 0.1 and the weapon
        // rises 0.01 in that frame.
        target = y + maxYPosJump;
        fraction = smoothJump * dt;
    }
    position.y = engine::Mathf::Lerp(y, target, fraction);
    weapon.SetLocalPosition(position);
}

void WeaponAnimationSystem::Register(engine::TypeRegistry& r) {
    // The sway settings are registered as fields, while values that OnStart finds or a method
    // computes are read-only.
    r.Component<WeaponAnimationSystem>("Halberd::WeaponAnimationSystem")
        .Field("amount", &WeaponAnimationSystem::amount)
        .Field("maxAmount", &WeaponAnimationSystem::maxAmount)
        .Field("smooth", &WeaponAnimationSystem::smooth)
        .Field("smoothRotation", &WeaponAnimationSystem::smoothRotation)
        .Field("tiltAngle", &WeaponAnimationSystem::tiltAngle)
        .Field("staticY", &WeaponAnimationSystem::staticY)
        .Field("maxYPosJump", &WeaponAnimationSystem::maxYPosJump)
        .Field("smoothJump", &WeaponAnimationSystem::smoothJump)
        .Field("smoothLand", &WeaponAnimationSystem::smoothLand)
        .Field("useSway", &WeaponAnimationSystem::useSway)
        .ReadOnly("ActiveState", &WeaponAnimationSystem::ActiveState)
        .ReadOnly("MoveAmount", &WeaponAnimationSystem::MoveAmount)
        .ReadOnly("animator", &WeaponAnimationSystem::animator)
        .ReadOnly("weaponReloadSystem", &WeaponAnimationSystem::weaponReloadSystem)
        .ReadOnly("characterController", &WeaponAnimationSystem::characterController);
}

}  // namespace Halberd
