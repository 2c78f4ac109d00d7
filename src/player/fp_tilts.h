#pragma once
// Leaning round a corner: "TiltRight" / "TiltLeft" slide the camera sideways by
// `outputRange` and roll it by `angle` toward that side; letting go brings both back.

#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/scene_io/record_codec.h"

namespace engine {
class Transform;
}

namespace Halberd {

class ArcMouseLook;

class FPTilts {
public:
    float angle = 0;        // degrees of roll at full lean
    float maxDelta = 0;     // degrees the roll may change per second
    float outputRange = 0;  // metres of sideways camera offset
    float smooth = 0;

    void Init(ArcMouseLook* look, engine::Transform* camera, engine::Vector3 originalCameraPosition);
    void UpdateTilts();

    float Smooth() const { return smooth; }
    float Angle() const { return angle; }
    float OutputRange() const { return outputRange; }
    float MaxDelta() const { return maxDelta; }
    // The roll the lean aims for: -angle right, +angle left, 0 upright.
    float targetRoll() const { return targetRoll_; }

    ArcMouseLook* mouseLook = nullptr;  // the controller's own, which outlives this
    engine::Ref<engine::Transform> camera;
    engine::Vector3 originalCameraPosition;

private:
    float targetRoll_ = 0;
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::FPTilts> {
    static constexpr auto fields = std::make_tuple(
        RecordField{"angle", &Halberd::FPTilts::angle}, RecordField{"maxDelta", &Halberd::FPTilts::maxDelta},
        RecordField{"outputRange", &Halberd::FPTilts::outputRange}, RecordField{"smooth", &Halberd::FPTilts::smooth});
};
