#include "platform/touch/on_screen_controls_service.h"

#include "platform/core/runtime.h"
#include "platform/touch/on_screen_control.h"

namespace engine {

OnScreenControlsService& OnScreenControlsService::Of(Runtime& runtime) {
    return runtime.GetOrAddService<OnScreenControlsService>();
}

void OnScreenControlsService::Track(OnScreenControl& control) {
    if (!controls_.Contains(control)) controls_.Add(control);
}

void OnScreenControlsService::Untrack(OnScreenControl& control) { controls_.Remove(control); }

void OnScreenControlsService::OnFrameBegin() {
    DeviceInput& touch = runtime_.devices();
    // Feeding only queues input, so no control can enable or disable another here.
    controls_.Walk([&touch](OnScreenControl& control) { control.Feed(touch); });
}

}  // namespace engine
