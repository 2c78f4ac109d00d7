#pragma once
// Widens the camera's field of view by `FOVIncrease` along `IncreaseCurve` when running
// starts, and narrows it back when it ends. Each kick picks up where the field of view
// stands, so a kick interrupted halfway resumes from there.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/animation_curve.h"
#include "platform/scene_io/record_codec.h"

namespace engine {
class Camera;
}

namespace Halberd {

class ArcFOVKick {
public:
    float originalFov = 0;
    float FOVIncrease = 3;
    float TimeToIncrease = 1;
    float TimeToDecrease = 1;
    engine::AnimationCurve IncreaseCurve;  // 0..1 over normalised time; set by the scene

    // Checks the camera and the curve, then keeps the camera and its field of view.
    // False (with the reason logged) when either is missing: the kicks then do nothing.
    bool Setup(engine::Camera* camera);
    bool CheckStatus(const engine::Camera* camera) const;
    void ChangeCamera(engine::Camera* camera);
    // The camera whose field of view is kicked (given by Setup); null when it is gone.
    engine::Camera* Camera() const;

    // Run on the owning component (StartRoutine); the kick must outlive it.
    engine::Routine FOVKickUp();
    engine::Routine FOVKickDown();

    bool ready() const { return ready_; }

private:
    float StartTime() const;

    engine::Ref<engine::Component> camera_;  // an engine::Camera
    bool ready_ = false;
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::ArcFOVKick> {
    static constexpr auto fields = std::make_tuple(RecordField{"FOVIncrease", &Halberd::ArcFOVKick::FOVIncrease},
                                                   RecordField{"TimeToIncrease", &Halberd::ArcFOVKick::TimeToIncrease},
                                                   RecordField{"TimeToDecrease", &Halberd::ArcFOVKick::TimeToDecrease},
                                                   RecordField{"IncreaseCurve", &Halberd::ArcFOVKick::IncreaseCurve});
};
