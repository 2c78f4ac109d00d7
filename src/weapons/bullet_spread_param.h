#pragma once
// One entry of a weapon's spread table: the random pitch and yaw limits of the muzzle
// for one movement state ("Idle", "Walk", "Run", ...), in degrees.

#include <string>
#include <tuple>

#include "platform/scene_io/record_codec.h"

namespace Halberd {

struct BulletSpreadParam {
    std::string state;
    float maxX = 0;
    float minX = 0;
    float maxY = 0;
    float minY = 0;
};

}  // namespace Halberd

namespace engine {

template <>
struct RecordFields<Halberd::BulletSpreadParam> {
    static std::string Expected();
    static constexpr auto fields = std::make_tuple(
        RecordField{"state", &Halberd::BulletSpreadParam::state},
        RecordField{"maxX", &Halberd::BulletSpreadParam::maxX}, RecordField{"minX", &Halberd::BulletSpreadParam::minX},
        RecordField{"maxY", &Halberd::BulletSpreadParam::maxY}, RecordField{"minY", &Halberd::BulletSpreadParam::minY});
};

}  // namespace engine
