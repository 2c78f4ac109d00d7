/*
 * Supplies the text describing a surface entry's expected form; it is written by hand, so it must
 * follow changes to the header's `fields`.
 */
#include "weapons/weapon_hit_params.h"

namespace engine {

std::string RecordFields<Halberd::WeaponHitParams>::Expected() {
    return "a surface entry {\"SurfaceName\": text, \"HitDecal\": [templates], \"HitSound\": [clips]}";
}

}  // namespace engine
