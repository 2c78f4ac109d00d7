#pragma once
// The head bob of walking: the camera traces the bob curve sideways and up and down as
// the body travels, one curve cycle per `m_BobBaseInterval` of travel.

#include "platform/math/animation_curve.h"
#include "platform/math/vector3.h"
#include "platform/scene_io/record_codec.h"

namespace engine {
class Transform;
}

namespace Halberd {

class ArcCurveControlledBob {
public:
    ArcCurveControlledBob();

    float HorizontalBobRange = 0.33f;
    float VerticalBobRange = 0.33f;
    engine::AnimationCurve Bobcurve;  // bob offset over cycle position
    float VerticaltoHorizontalRatio = 1;

    // Remembers the camera's local position as the rest position and the curve's length.
    void Setup(const engine::Transform& camera, float bobBaseInterval);
    // This frame's local camera position; advances the cycle by the frame time.
    engine::Vector3 DoHeadBob(float speed);

    float cyclePositionX() const { return m_CyclePositionX; }
    float cyclePositionY() const { return m_CyclePositionY; }

private:
    float m_CyclePositionX = 0;
    float m_CyclePositionY = 0;
    float m_BobBaseInterval = 0;
    engine::Vector3 m_OriginalCameraPosition;
    float m_Time = 0;
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::ArcCurveControlledBob> {
    static constexpr auto fields = std::make_tuple(
        RecordField{"HorizontalBobRange", &Halberd::ArcCurveControlledBob::HorizontalBobRange},
        RecordField{"VerticalBobRange", &Halberd::ArcCurveControlledBob::VerticalBobRange},
        RecordField{"Bobcurve", &Halberd::ArcCurveControlledBob::Bobcurve},
        RecordField{"VerticaltoHorizontalRatio", &Halberd::ArcCurveControlledBob::VerticaltoHorizontalRatio});
};
