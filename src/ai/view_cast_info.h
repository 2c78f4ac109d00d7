#pragma once
// What one ray of the drawn view cone met: where it stopped and how far it went.

#include "platform/math/vector3.h"

namespace Halberd::AI {

struct ViewCastInfo {
    bool hit = false;
    engine::Vector3 point;
    float dst = 0;
    float angle = 0;

    ViewCastInfo() = default;
    ViewCastInfo(bool hit_, engine::Vector3 point_, float dst_, float angle_)
        : hit(hit_), point(point_), dst(dst_), angle(angle_) {}
};

}  // namespace Halberd::AI
