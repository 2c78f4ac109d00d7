/*
 * Binds the ammunition record's data keys to its fields, making it an asset that data can
 * describe.
 */
#include "weapons/ray_bullet.h"

#include <limits>

#include "platform/scene_io/type_registry.h"

namespace Halberd {

void RayBullet::Register(engine::TypeRegistry& r) {
    // The pellet key is spelled "numberbullet", all lower case, unlike the "numberBullet" of
    // PhysicsBullet; keys must match exactly.
    r.Asset<RayBullet>("Halberd::RayBullet")
        .Field("model", &RayBullet::model)
        .Field("caliber", &RayBullet::caliber)
        .Field("type", &RayBullet::type)
        .Field("damage", &RayBullet::damage)
        .Field("variance", &RayBullet::variance)
        .Field("numberbullet", &RayBullet::numberbullet)
        .Range(std::numeric_limits<int>::min(), kMaxPellets)  // 0 or less fires none
        .Field("bulletHitEffects", &RayBullet::bulletHitEffects);
}

}  // namespace Halberd
