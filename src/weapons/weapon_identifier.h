#pragma once
// Names the record of a weapon object in the rig or of a pickup in the level. Both
// kinds of object are tagged "Weapon".

#include <memory>

#include "platform/core/component.h"
#include "weapons/weapon.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class WeaponIdentifier : public engine::Component {
public:
    std::shared_ptr<Halberd::Weapon> weapon;

    const std::shared_ptr<Halberd::Weapon>& Weapon() const { return weapon; }

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Halberd
