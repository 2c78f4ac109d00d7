/*
 * Counts updates in `frames`, while a repeating call set up at start shows the count and zeroes
 * it. The number is per interval, so it equals frames per second only when UpdateInterval is 1.
 */
#include "decor/fps1.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void FPS1::OnStart() {
    // Uncapped, so the counter shows what the device can do.
    runtime().application().SetTargetFrameRate(1000);
    label_ = GetComponent<engine::Text>();
    CallRepeating(UpdateInterval, UpdateInterval, [this] { UpdateFPS(); });
}

void FPS1::OnUpdate() { ++frames; }

void FPS1::UpdateFPS() {
    if (label_) {
        // 29 is red, 30 and 50 are yellow, 51 is green.
        label_->color = frames < 30    ? engine::Color::red()
                        : frames <= 50 ? engine::Color::yellow()
                                       : engine::Color::green();
        label_->text = "FPS: " + std::to_string(frames);
    }
    frames = 0;
}

void FPS1::Register(engine::TypeRegistry& r) {
    r.Component<FPS1>("FPS1")
        .Field("UpdateInterval", &FPS1::UpdateInterval)
        .ReadOnly("frames", &FPS1::frames)
        .Operation("UpdateFPS", &FPS1::UpdateFPS);
}
