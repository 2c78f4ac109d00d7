/*
 * Runs the dip as a coroutine that only writes m_Offset, rising from 0 to BobAmount and falling
 * back, for the camera code to read through Offset().
 */
#include "player/arc_lerp_controlled_bob.h"

#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"

namespace Halberd {

engine::Routine ArcLerpControlledBob::DoBobCycle() {
    const engine::Time& time = engine::Runtime::Current()->time();
    float t = 0;
    while (t < BobDuration) {
        m_Offset = engine::Mathf::Lerp(0.0f, BobAmount, t / BobDuration);
        t += time.deltaTime();
        co_await engine::NextPhysicsStep();
    }
    t = 0;
    while (t < BobDuration) {
        m_Offset = engine::Mathf::Lerp(BobAmount, 0.0f, t / BobDuration);
        t += time.deltaTime();
        co_await engine::NextPhysicsStep();
    }
    // The second loop ends before writing its final value, so the offset is cleared here.
    m_Offset = 0;
}

}  // namespace Halberd
