/*
 * Supplies the text describing a well-formed spread entry, limits in degrees.
 */
#include "weapons/bullet_spread_param.h"

namespace engine {

std::string RecordFields<Halberd::BulletSpreadParam>::Expected() {
    return "a spread entry {\"state\": text, \"minX\", \"maxX\", \"minY\", \"maxY\": degrees}";
}

}  // namespace engine
