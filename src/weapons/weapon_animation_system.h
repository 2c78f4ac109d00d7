#pragma once
// Drives the held weapon's animation state machine from the player's input and moves
// the weapon model: it sways with the look input and rises while the player is in the
// air. It keeps a fixed set of named movement flags and publishes the first one set as
// the weapon's ActiveState, which spread and the crosshair pick their settings by.
//
// "Fire" is set every frame and one of "Idle", "Walk", "Run" stays set once the player
// has stood still or moved, so in play the state is one of those three; "Fire" only
// before that, "TakeUp" only before the first update. The "Fire" flag and the "TakeOut"
// trigger being set every frame is how the controllers were built against.

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/physics/character_controller.h"
#include "weapons/i_inventory.h"
#include "weapons/i_weapon_switch.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class WeaponReloadSystem;

class WeaponAnimationSystem : public engine::Component {
public:
    // --- sway settings, from the weapon template ----------------------------------------------
    float amount = 0.02f;         // position sway per unit of look input
    float maxAmount = 0.03f;      // limit of the position sway on each axis
    float smooth = 3.0f;          // position sway blend rate, per second
    float smoothRotation = 2.0f;  // rotation sway blend rate, per second
    float tiltAngle = 2.0f;       // degrees per unit of look input
    float staticY = 0;            // fixed yaw while swaying
    float maxYPosJump = 0;        // how far the weapon aims to rise while airborne
    float smoothJump = 0;         // blend rate while airborne, per second
    float smoothLand = 0;         // blend rate back to rest on the ground, per second
    bool useSway = false;

    // --- found at start ------------------------------------------------------------------------------
    engine::Ref<engine::Animator> animator;                        // same object
    engine::Ref<WeaponReloadSystem> weaponReloadSystem;            // same object
    engine::Ref<engine::CharacterController> characterController;  // rig root
    engine::Ref<IInventory> inventory;                             // rig root

    // --- movement flags ------------------------------------------------------------------------------
    std::vector<std::string> stateName;
    std::vector<bool> stateValue;

    // --- properties ------------------------------------------------------------------------------------
    float Amount() const { return amount; }
    void SetAmount(float v) { amount = v; }
    float MaxAmount() const { return maxAmount; }
    void SetMaxAmount(float v) { maxAmount = v; }
    float Smooth() const { return smooth; }
    void SetSmooth(float v) { smooth = v; }
    float SmoothRotation() const { return smoothRotation; }
    void SetSmoothRotation(float v) { smoothRotation = v; }
    float TiltAngle() const { return tiltAngle; }
    void SetTiltAngle(float v) { tiltAngle = v; }
    float StaticY() const { return staticY; }
    void SetStaticY(float v) { staticY = v; }
    float MaxYPosJump() const { return maxYPosJump; }
    void SetMaxYPosJump(float v) { maxYPosJump = v; }
    float SmoothJump() const { return smoothJump; }
    void SetSmoothJump(float v) { smoothJump = v; }
    float SmoothLand() const { return smoothLand; }
    void SetSmoothLand(float v) { smoothLand = v; }
    bool UseSway() const { return useSway; }
    void SetUseSway(bool v) { useSway = v; }

    // The first set flag in index order, or "No active state".
    const std::string& ActiveState() const;
    // |"Vertical"| + |"Horizontal"|, clamped to 0..1.
    float MoveAmount() const;
    // The flag of that name (false when there is none), for tests and tools.
    bool StateValue(std::string_view name) const;

    // --- operations ------------------------------------------------------------------------------------
    virtual void RotationSway(engine::Transform& weapon);
    virtual void JumpSway(engine::Transform& weapon);
    virtual std::vector<std::string> InitStates();

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    enum State { Idle, Walk, Run, Fire, Sight, Reload, Fall, Jump, TakeOut, Crouch, TakeUp };
    void Set(State s, bool on);
    bool switching() const;

    engine::Ref<IWeaponSwitch> weaponSwitch_;  // the inventory's switching flag
    engine::Vector3 def;                       // rest position, taken at start
};

}  // namespace Halberd
