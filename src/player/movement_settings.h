#pragma once
// How the rigid-body controller picks its target speed from the input.

#include "platform/devices/key_code.h"
#include "platform/math/animation_curve.h"
#include "platform/math/vector2.h"
#include "platform/scene_io/record_codec.h"

namespace Halberd {

class MovementSettings {
public:
    MovementSettings();

    float ForwardSpeed = 8;
    float BackwardSpeed = 4;
    float StrafeSpeed = 4;
    float RunMultiplier = 2;
    engine::KeyCode RunKey = engine::KeyCode::LeftShift;
    float JumpForce = 30;
    engine::AnimationCurve SlopeCurveModifier;  // factor on the push by the ground's slope in degrees
    float CurrentTargetSpeed = 8;

    // A zero input keeps the last target and run state; otherwise later tests win, so
    // forward beats sideways and backward.
    void UpdateDesiredTargetSpeed(engine::Vector2 input, bool runKeyHeld);
    bool Running() const { return m_Running; }

private:
    bool m_Running = false;
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::MovementSettings> {
    static constexpr auto fields =
        std::make_tuple(RecordField{"ForwardSpeed", &Halberd::MovementSettings::ForwardSpeed},
                        RecordField{"BackwardSpeed", &Halberd::MovementSettings::BackwardSpeed},
                        RecordField{"StrafeSpeed", &Halberd::MovementSettings::StrafeSpeed},
                        RecordField{"RunMultiplier", &Halberd::MovementSettings::RunMultiplier},
                        RecordField{"RunKey", &Halberd::MovementSettings::RunKey},
                        RecordField{"JumpForce", &Halberd::MovementSettings::JumpForce},
                        RecordField{"SlopeCurveModifier", &Halberd::MovementSettings::SlopeCurveModifier},
                        RecordField{"CurrentTargetSpeed", &Halberd::MovementSettings::CurrentTargetSpeed});
};
