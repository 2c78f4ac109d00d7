#pragma once
// The inventory's groups of numbered compartments, as scene data fills them:
//
//   "inventoryGroups": [{"name": "Primary", "weaponCompartment": [{"weapon": "Rifle", "key": "Alpha1"}, ...]}]

#include <memory>
#include <string>
#include <vector>

#include "platform/devices/key_code.h"
#include "platform/scene_io/record_codec.h"
#include "weapons/weapon.h"

namespace Halberd {

struct WeaponCompartment {
    std::shared_ptr<Weapon> weapon;  // empty when the compartment is free
    engine::KeyCode key = engine::KeyCode::None;
};

struct InventoryGroup {
    std::string name;
    std::vector<WeaponCompartment> weaponCompartment;  // its length is the capacity
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::WeaponCompartment> {
    static constexpr auto fields = std::make_tuple(RecordField{"weapon", &Halberd::WeaponCompartment::weapon},
                                                   RecordField{"key", &Halberd::WeaponCompartment::key});
};

template <>
struct engine::RecordFields<Halberd::InventoryGroup> {
    static constexpr auto fields =
        std::make_tuple(RecordField{"name", &Halberd::InventoryGroup::name},
                        RecordField{"weaponCompartment", &Halberd::InventoryGroup::weaponCompartment});
};
