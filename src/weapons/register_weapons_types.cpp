#include "weapons/register_weapons_types.h"

#include "platform/scene_io/type_registry.h"
#include "weapons/attack_type.h"
#include "weapons/reload_type.h"
#include "weapons/weapon.h"
#include "weapons/weapon_identifier.h"

void RegisterWeaponsTypes(engine::TypeRegistry& r) {
    r.Enum<Halberd::AttackType>("Halberd::AttackType", {{"RayCast", Halberd::AttackType::RayCast},
                                                        {"Physics", Halberd::AttackType::Physics},
                                                        {"Throw", Halberd::AttackType::Throw}});
    r.Enum<Halberd::ReloadType>("Halberd::ReloadType", {{"Default", Halberd::ReloadType::Default},
                                                        {"Sequential", Halberd::ReloadType::Sequential}});
    Halberd::Weapon::Register(r);
    Halberd::WeaponIdentifier::Register(r);
}
