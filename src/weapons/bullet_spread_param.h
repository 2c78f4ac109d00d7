#pragma once
// One entry of a weapon's spread table: the random pitch and yaw limits of the muzzle
// for one movement state ("Idle", "Walk", "Run", ...), in degrees.

#include <string>

#include "platform/scene_io/codec.h"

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
struct Codec<Halberd::BulletSpreadParam> {
    static std::string Expected();
    static void Read(const Json& j, Halberd::BulletSpreadParam& out, LoadContext& context);
    static Json Write(const Halberd::BulletSpreadParam& param);
};

}  // namespace engine
