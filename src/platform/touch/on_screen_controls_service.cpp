#include "platform/touch/on_screen_controls_service.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/touch/on_screen_control.h"

namespace engine {

OnScreenControlsService& OnScreenControlsService::EnsureOn(Runtime& runtime) {
    if (auto* service = runtime.GetService<OnScreenControlsService>()) return *service;
    return runtime.AddService<OnScreenControlsService>(runtime);
}

void OnScreenControlsService::Add(OnScreenControl& control) {
    if (std::find(controls_.begin(), controls_.end(), &control) == controls_.end()) controls_.push_back(&control);
}

void OnScreenControlsService::Remove(OnScreenControl& control) { std::erase(controls_, &control); }

void OnScreenControlsService::OnFrameBegin() {
    TouchControls& touch = runtime_.touch();
    // Feeding only queues input, so no control can enable or disable another here.
    for (OnScreenControl* control : controls_) control->Feed(touch);
}

}  // namespace engine
