#include "player/arc_curve_controlled_bob.h"

#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace Halberd {

ArcCurveControlledBob::ArcCurveControlledBob()
    : Bobcurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}, {1.5f, -1.0f}, {2.0f, 0.0f}} {}

void ArcCurveControlledBob::Setup(const engine::Transform& camera, float bobBaseInterval) {
    m_BobBaseInterval = bobBaseInterval;
    m_OriginalCameraPosition = camera.localPosition();
    m_Time = Bobcurve.length() > 0 ? Bobcurve[Bobcurve.length() - 1].time : 0.0f;
}

engine::Vector3 ArcCurveControlledBob::DoHeadBob(float speed) {
    const float x = m_OriginalCameraPosition.x + Bobcurve.Evaluate(m_CyclePositionX) * HorizontalBobRange;
    const float y = m_OriginalCameraPosition.y + Bobcurve.Evaluate(m_CyclePositionY) * VerticalBobRange;
    // A zero interval would send the cycle to infinity, and an empty curve has no cycle
    // to wrap: both hold the bob where it stands.
    if (m_BobBaseInterval != 0 && m_Time > 0) {
        const float dt = engine::Runtime::Current()->time().deltaTime();
        m_CyclePositionX += dt * speed / m_BobBaseInterval;
        m_CyclePositionY += dt * speed / m_BobBaseInterval * VerticaltoHorizontalRatio;
        if (m_CyclePositionX > m_Time) m_CyclePositionX -= m_Time;
        if (m_CyclePositionY > m_Time) m_CyclePositionY -= m_Time;
    }
    return {x, y, 0.0f};
}

}  // namespace Halberd
