#pragma once
// The HUD crosshair: four arms that move apart or together to the spacing of the held
// weapon's movement state, hidden while the player aims through the sight. It follows
// whatever weapon the inventory holds, and re-reads it whenever the held weapon changes.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "weapons/crosshair_param.h"
#include "weapons/i_inventory.h"
#include "weapons/i_weapon_switch.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {
class WeaponAnimationSystem;
}

namespace Halberd::UI {

class Crosshair : public engine::Component {
public:
    engine::Ref<IInventory> inventory;  // the player's inventory, for the held weapon
    engine::Ref<engine::Image> up;
    engine::Ref<engine::Image> down;
    engine::Ref<engine::Image> left;
    engine::Ref<engine::Image> right;
    std::vector<CrosshairParam> crosshairParam;                // one per state, set on the HUD
    std::vector<CrosshairVectors> crosshairVectors;            // built at start, one per entry
    engine::Ref<WeaponAnimationSystem> weaponAnimationSystem;  // of the held weapon
    std::string lastState;                                     // the state whose spacing the arms have reached

    // Moves the arms towards the spacing of `state`; once there, nothing moves until the
    // state changes.
    void Handler(const std::string& state);

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    void ShowArms(bool shown);

    engine::Ref<engine::Transform> followed_;  // the weapon object weaponAnimationSystem came from
};

}  // namespace Halberd::UI
