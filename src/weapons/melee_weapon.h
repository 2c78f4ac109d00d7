#pragma once
// A contact weapon: every time its collider starts touching another, it damages what it
// touched through that object's own health component, knocks it back along the
// target's own facing (a crate facing the player is pushed towards the player, as it
// always was), and leaves the surface's decal and sound. No ammunition, no interval,
// no input: whatever swings it lies elsewhere.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "weapons/weapon_hit_params.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class MeleeWeapon : public engine::Component {
public:
    int damage = 0;   // per contact
    float force = 0;  // knock-back impulse
    std::vector<WeaponHitParams> weaponHitSurface;
    engine::Ref<engine::AudioSource> audioSource;  // found on the same object at start

    int Damage() const { return damage; }
    void SetDamage(int v) { damage = v; }
    float Force() const { return force; }
    void SetForce(float v) { force = v; }
    const std::vector<WeaponHitParams>& WeaponHitSurface() const { return weaponHitSurface; }
    void SetWeaponHitSurface(std::vector<WeaponHitParams> v) { weaponHitSurface = std::move(v); }

    void OnStart() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Halberd
