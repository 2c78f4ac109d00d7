/*
 * Binds a control to one finger by id: Follow claims it when it goes down and reports it until it
 * lifts, while enabling and disabling add the control to and remove it from the service that feeds
 * it.
 */
#include "platform/touch/on_screen_control.h"

#include "platform/core/runtime.h"
#include "platform/touch/on_screen_controls_service.h"

namespace engine {

bool OnScreenControl::Lifted(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

const Touch* OnScreenControl::Follow(const DeviceInput& touch) {
    const int count = touch.touchCount();
    if (fingerId_ >= 0) {
        for (int i = 0; i < count; ++i) {
            const Touch& t = touch.GetTouch(i);
            if (t.fingerId != fingerId_) continue;
            // Clears the id but still returns the touch, so the caller sees the end phase once.
            if (Lifted(t)) fingerId_ = -1;
            return &t;
        }
        // Gone without an end: the layer was reset.
        fingerId_ = -1;
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        const Touch& t = touch.GetTouch(i);
        // Needs Began, so a finger that slides in from outside is not taken up.
        if (t.phase == TouchPhase::Began && area.Contains(t.position) && !touch.touchTakenByUi(t.fingerId) &&
            !OnScreenControlsService::Of(runtime()).Taken(t.fingerId, *this)) {
            fingerId_ = t.fingerId;
            return &t;
        }
    }
    return nullptr;
}

void OnScreenControl::OnEnable() { OnScreenControlsService::Of(runtime()).Track(*this); }

void OnScreenControl::OnDisable() {
    // A control that goes away mid-press must not leave its key held for ever.
    Release(runtime().devices());
    // Unlike Of, this lookup does not add a service when there is none.
    if (auto* service = runtime().GetService<OnScreenControlsService>()) service->Untrack(*this);
}

}  // namespace engine
