/*
 * Gathers the registration of the weapon types into one call on the registry it is given. The two
 * enums are described here in full, name by name, while the classes describe themselves through
 * their own static Register.
 */
#include "weapons/register_weapons_types.h"

#include "platform/scene_io/type_registry.h"
#include "weapons/attack_type.h"
#include "weapons/audio_handler.h"
#include "weapons/crosshair.h"
#include "weapons/grenade.h"
#include "weapons/melee_weapon.h"
#include "weapons/physics_bullet.h"
#include "weapons/ray_bullet.h"
#include "weapons/reload_type.h"
#include "weapons/stand_in_rig.h"
#include "weapons/weapon.h"
#include "weapons/weapon_animation_system.h"
#include "weapons/weapon_attack_system.h"
#include "weapons/weapon_identifier.h"
#include "weapons/weapon_motion.h"
#include "weapons/weapon_reload_system.h"

void RegisterWeaponsTypes(engine::TypeRegistry& r) {
    // Data names are paired with enumerators by hand, so "Throw" stands for 2, and a new
    // enumerator needs its own pair here.
    r.Enum<Halberd::AttackType>("Halberd::AttackType", {{"RayCast", Halberd::AttackType::RayCast},
                                                        {"Physics", Halberd::AttackType::Physics},
                                                        {"Throw", Halberd::AttackType::Throw}});
    r.Enum<Halberd::ReloadType>("Halberd::ReloadType", {{"Default", Halberd::ReloadType::Default},
                                                        {"Sequential", Halberd::ReloadType::Sequential}});
    // A new field belongs in its class's Register, but a new component or asset needs a line in
    // this list. Small records such as BulletSpreadParam have none, as their keys come from
    // RecordFields.
    Halberd::Weapon::Register(r);
    Halberd::WeaponIdentifier::Register(r);
    Halberd::RayBullet::Register(r);
    Halberd::WeaponReloadSystem::Register(r);
    Halberd::WeaponAnimationSystem::Register(r);
    Halberd::WeaponAttackSystem::Register(r);
    Halberd::WeaponMotion::Register(r);
    Halberd::PhysicsBullet::Register(r);
    Halberd::AudioHandler::Register(r);
    Halberd::Grenade::Register(r);
    Halberd::MeleeWeapon::Register(r);
    Halberd::UI::Crosshair::Register(r);
    Halberd::StandInRig::Register(r);
}
