/*
 * Turns each new contact into one blow: damage to the touched object, an impulse on its body, then
 * the surface's traces. The parts do not depend on each other, so a target without health is still
 * pushed.
 */
#include "weapons/melee_weapon.h"

#include "kit/i_health.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_io/type_registry.h"
#include "weapons/weapon_hit.h"

namespace Halberd {

void MeleeWeapon::OnStart() { audioSource = GetComponent<engine::AudioSource>(); }

void MeleeWeapon::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* touched = collision.gameObject;
    if (touched) {
        if (auto* health = touched->GetComponent<IHealth>()) health->TakeDamage(damage);
        // The impulse is the target's negated forward axis times the force: a forward of (0, 0, 1)
        // and a force of 5 give (0, 0, -5), whichever side the blow came from.
        if (collision.rigidbody)
            collision.rigidbody->AddForce(-touched->transform().forward() * force, engine::ForceMode::Impulse);
    }
    // A contact reported without points has nowhere to put a decal; the blow still lands.
    if (collision.contactCount > 0)
        WeaponHit::OnCollision(weaponHitSurface, collision, collision.GetContact(0), audioSource.get());
}

void MeleeWeapon::Register(engine::TypeRegistry& r) {
    r.Component<MeleeWeapon>("Halberd::MeleeWeapon")
        .Field("damage", &MeleeWeapon::damage)
        .Field("force", &MeleeWeapon::force)
        .Field("weaponHitSurface", &MeleeWeapon::weaponHitSurface)
        .ReadOnly("audioSource", &MeleeWeapon::audioSource);
}

}  // namespace Halberd
