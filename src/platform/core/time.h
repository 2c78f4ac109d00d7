#pragma once
// The clocks every component reads. The runtime advances them; game code only reads,
// except the time scale and the fixed step, which the game sets.

#include <cstdint>

namespace engine {

class Time {
public:
    // Frame time in game seconds (scaled). Inside a physics step it is the fixed step.
    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float time() const { return static_cast<float>(time_); }  // game seconds since start
    double timeAsDouble() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float realtimeSinceStartup() const { return static_cast<float>(realtime_); }
    double realtimeAsDouble() const { return realtime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float timeScale() const { return timeScale_; }
    std::int64_t frameCount() const { return frameCount_; }  // 1 during the first frame
    std::int64_t physicsStepCount() const { return physicsSteps_; }
    int maxPhysicsStepsPerFrame() const { return maxPhysicsSteps_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    void SetFixedDeltaTime(float step) {
        if (step > 0) fixedDeltaTime_ = step;
    }
    void SetMaxPhysicsStepsPerFrame(int steps) {
        if (steps > 0) maxPhysicsSteps_ = steps;
    }

private:
    friend class Runtime;

    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double realtime_ = 0;
    double fixedTime_ = 0;
    double physicsAccumulator_ = 0;  // scaled time not yet stepped by physics
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    int maxPhysicsSteps_ = 8;  // a slow frame must not snowball into ever more steps
    std::int64_t frameCount_ = 0;
    std::int64_t physicsSteps_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
