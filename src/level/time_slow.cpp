/*
 * SlowTime lowers the time scale, and OnUpdate raises it a little each frame until it reaches 1.
 */
#include "level/time_slow.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void TimeSlow::SlowTime() {
    engine::Time& clock = runtime().time();
    clock.SetTimeScale(slowdownFactor);
    // The fixed step follows the slow motion and stays there afterwards.
    clock.SetFixedDeltaTime(clock.timeScale() * 0.02f);
}

void TimeSlow::OnUpdate() {
    engine::Time& clock = runtime().time();
    // Unscaled time keeps the climb from slowing itself down. With the default values each real
    // second adds 0.5, so full speed returns after one second.
    const float scale = clock.timeScale() + (1.0f / slowdownLenght) * clock.unscaledDeltaTime();
    clock.SetTimeScale(std::clamp(scale, 0.0f, 1.0f));
}

void TimeSlow::Register(engine::TypeRegistry& r) {
    r.Component<TimeSlow>("TimeSlow")
        .Field("slowdownFactor", &TimeSlow::slowdownFactor)
        .Field("slowdownLenght", &TimeSlow::slowdownLenght)
        .Operation("SlowTime", &TimeSlow::SlowTime);
}
