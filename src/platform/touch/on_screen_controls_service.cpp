#include "platform/touch/on_screen_controls_service.h"

#include "platform/core/runtime.h"
#include "platform/core/user_settings.h"
#include "platform/touch/on_screen_control.h"

namespace engine {

OnScreenControlsService& OnScreenControlsService::Of(Runtime& runtime) {
    return runtime.GetOrAddService<OnScreenControlsService>();
}

void OnScreenControlsService::Track(OnScreenControl& control) {
    if (!controls_.Contains(control)) controls_.Add(control);
}

void OnScreenControlsService::Untrack(OnScreenControl& control) { controls_.Remove(control); }

bool OnScreenControlsService::Taken(int fingerId, const OnScreenControl& except) const {
    bool taken = false;
    controls_.ForEach([&](const OnScreenControl& c) { taken = taken || (&c != &except && c.fingerId() == fingerId); });
    return taken;
}

bool OnScreenControlsService::shown() const {
    if (runtime_.devices().uiHoldsPointer()) return false;  // a popup or an end panel is up
    return touchMode_ || UserSettings::Of(runtime_).touchControlsAlwaysOn();
}

void OnScreenControlsService::OnFrameBegin() {
    DeviceInput& touch = runtime_.devices();
    for (int i = 0; i < touch.touchCount(); ++i)
        if (touch.GetTouch(i).phase == TouchPhase::Began) touchMode_ = true;
    // Another device used in the same frame as a finger wins: the mouse standing in for a
    // finger on the desktop reports itself, and must not bring the controls up.
    if (otherDevice_) touchMode_ = false;
    otherDevice_ = false;
    // While the UI holds the pointer (a popup, a pause or end panel) a tap never fires,
    // moves or turns: every control lets go, and a finger still down stays ignored after.
    if (touch.uiHoldsPointer()) {
        controls_.Walk([&touch](OnScreenControl& control) { control.Release(touch); });
        return;
    }
    // Feeding only queues input, so no control can enable or disable another here. The
    // controls that yield go second, once the others took their fingers.
    controls_.Walk(
        [&touch](OnScreenControl& control) {
            if (!control.yieldsFingers()) control.Feed(touch);
        },
        [&touch](OnScreenControl& control) {
            if (control.yieldsFingers()) control.Feed(touch);
        });
}

}  // namespace engine
