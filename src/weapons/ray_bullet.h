#pragma once
// The ammunition of a ray weapon, shared by the player's guns and the soldiers': damage
// per pellet, pellets per shot, their scatter and the surface table of their hits.
//
//   {"type": "Halberd::RayBullet", "name": "Buckshot", "damage": 8, "numberbullet": 6, "variance": 3,
//    "bulletHitEffects": [{"SurfaceName": "Stone", "HitDecal": ["StoneDecal"]}]}

#include <string>
#include <vector>

#include "platform/scene_io/asset.h"
#include "weapons/weapon_hit_params.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class RayBullet final : public engine::Asset {
public:
    std::string model;    // descriptive only
    std::string caliber;  // descriptive only
    std::string type;     // descriptive only
    int damage = 0;       // per pellet that reaches a health component
    float variance = 0;   // degrees: half-width of each pellet's pitch and yaw when there are several
    int numberbullet = 1;
    std::vector<WeaponHitParams> bulletHitEffects;

    // The most pellets a record may ask for a shot: each is a ray and a hit, all in one frame.
    static constexpr int kMaxPellets = 100;

    // --- properties -------------------------------------------------------------------------
    const std::string& Model() const { return model; }
    void SetModel(std::string v) { model = std::move(v); }
    const std::string& Caliber() const { return caliber; }
    void SetCaliber(std::string v) { caliber = std::move(v); }
    const std::string& Type() const { return type; }
    void SetType(std::string v) { type = std::move(v); }
    int Damage() const { return damage; }
    void SetDamage(int v) { damage = v; }
    float Variance() const { return variance; }
    void SetVariance(float v) { variance = v; }
    int Numberbullet() const { return numberbullet; }
    void SetNumberbullet(int v) { numberbullet = v; }
    const std::vector<WeaponHitParams>& BulletHitEffects() const { return bulletHitEffects; }

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Halberd
