/*
 * Moves a camera's field of view through two coroutines that step once at each end of frame. Setup
 * has to succeed first, because it stores the camera and the resting view that both kicks add the
 * curve to. Each kick reads its starting time from how far the view already stands from rest, then
 * counts that time up or down by the frame time.
 */
#include "player/arc_fov_kick.h"

#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"

namespace Halberd {

bool ArcFOVKick::CheckStatus(const engine::Camera* camera) const {
    engine::Log& log = engine::Runtime::Current()->log();
    if (!camera) {
        log.Error("FOVKick camera is null, please supply the camera to the constructor");
        return false;
    }
    if (IncreaseCurve.length() == 0) {
        log.Error("FOVKick Increase curve is null, please define the curve for the field of view kicks");
        return false;
    }
    return true;
}

engine::Camera* ArcFOVKick::Camera() const { return static_cast<engine::Camera*>(camera_.get()); }

void ArcFOVKick::ChangeCamera(engine::Camera* camera) { camera_ = camera; }

bool ArcFOVKick::Setup(engine::Camera* camera) {
    // Written on every call, so a failed Setup turns the kicks off even after an earlier one
    // succeeded.
    ready_ = CheckStatus(camera);
    if (!ready_) return false;
    camera_ = camera;
    originalFov = camera->fieldOfView();
    return true;
}

float ArcFOVKick::StartTime() const {
    // No increase means no kick to stand part-way through.
    if (FOVIncrease == 0) return 0;
    // With a rest of 60 and an increase of 3, a view standing at 61.5 gives 1.5 / 3 = 0.5.
    return engine::Mathf::Abs(Camera()->fieldOfView() - originalFov) / FOVIncrease;
}

engine::Routine ArcFOVKick::FOVKickUp() {
    if (!ready_ || !Camera()) co_return;
    const engine::Time& time = engine::Runtime::Current()->time();
    float t = StartTime();
    // The camera is looked up again after each wait, since it can go away between frames. A
    // TimeToIncrease of 0 never enters the loop, so nothing divides by it.
    while (t < TimeToIncrease && Camera()) {
        Camera()->SetFieldOfView(originalFov + IncreaseCurve.Evaluate(t / TimeToIncrease) * FOVIncrease);
        t += time.deltaTime();
        co_await engine::EndOfFrame();
    }
}

engine::Routine ArcFOVKick::FOVKickDown() {
    if (!ready_ || !Camera()) co_return;
    const engine::Time& time = engine::Runtime::Current()->time();
    float t = StartTime();
    // A zero time to decrease snaps back at once rather than reading the curve at infinity.
    while (t > 0 && TimeToDecrease > 0 && Camera()) {
        Camera()->SetFieldOfView(originalFov + IncreaseCurve.Evaluate(t / TimeToDecrease) * FOVIncrease);
        t -= time.deltaTime();
        co_await engine::EndOfFrame();
    }
    // The loop stops without writing a value for time 0, so the exact resting view is set here;
    // the next kick then starts from 0.
    if (Camera()) Camera()->SetFieldOfView(originalFov);
}

}  // namespace Halberd
