/*
 * Registers the component that links an object to its weapon record, as a field and as a read-only
 * property.
 */
#include "weapons/weapon_identifier.h"

#include "platform/scene_io/type_registry.h"

namespace Halberd {

void WeaponIdentifier::Register(engine::TypeRegistry& r) {
    r.Component<WeaponIdentifier>("Halberd::WeaponIdentifier")
        .Field("weapon", &WeaponIdentifier::weapon)
        .ReadOnly("Weapon", &WeaponIdentifier::Weapon);
}

}  // namespace Halberd
