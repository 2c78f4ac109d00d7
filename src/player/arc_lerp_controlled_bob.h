#pragma once
// The dip of the camera after a landing: down by `BobAmount` over `BobDuration`, then
// back up over the same time, stepped once per physics step.

#include "platform/core/routine.h"
#include "platform/scene_io/record_codec.h"

namespace Halberd {

class ArcLerpControlledBob {
public:
    float BobDuration = 0;  // seconds of each half of the dip
    float BobAmount = 0;    // metres

    float Offset() const { return m_Offset; }
    // Run on the owning component (StartRoutine); the bob must outlive it.
    engine::Routine DoBobCycle();

private:
    float m_Offset = 0;
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::ArcLerpControlledBob> {
    static constexpr auto fields =
        std::make_tuple(RecordField{"BobDuration", &Halberd::ArcLerpControlledBob::BobDuration},
                        RecordField{"BobAmount", &Halberd::ArcLerpControlledBob::BobAmount});
};
