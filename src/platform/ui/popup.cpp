/*
 * Runs a popup's open and close clip as a small state machine: Show and Hide choose the phase,
 * OnUpdate moves progress_ between 0 and 1, and Apply turns it into the object's scale. When
 * hiding reaches 0 the whole object is handed to the runtime to destroy, so callers should not
 * keep the popup for another show.
 */
#include "platform/ui/popup.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void Popup::Show() {
    if (!attached()) return;
    gameObject().SetActive(true);
    // Only a hidden popup starts from 0. One caught while hiding keeps its progress, so turning
    // round at 0.4 opens from 0.4 with no jump in scale.
    if (phase_ == Phase::Hidden) progress_ = 0;
    phase_ = duration > 0 ? Phase::Showing : Phase::Shown;
    if (phase_ == Phase::Shown) progress_ = 1;
    Apply();
}

void Popup::Hide() {
    if (!attached() || phase_ == Phase::Hidden || phase_ == Phase::Hiding) return;
    phase_ = Phase::Hiding;
    // A popup that never came to life (hidden object, no frame yet) is gone at once.
    if (duration <= 0 || !isActiveAndEnabled()) {
        progress_ = 0;
        phase_ = Phase::Hidden;
        Apply();
        runtime().Destroy(&gameObject());
    }
}

void Popup::OnUpdate() {
    if (phase_ != Phase::Showing && phase_ != Phase::Hiding) return;
    // With duration 0.15, a 0.03 s frame moves progress by 0.2, so the clip takes about five
    // frames.
    const float step = time().unscaledDeltaTime() / duration;
    if (phase_ == Phase::Showing) {
        progress_ = std::min(1.0f, progress_ + step);
        if (progress_ >= 1) phase_ = Phase::Shown;
    } else {
        progress_ = std::max(0.0f, progress_ - step);
        if (progress_ <= 0) {
            phase_ = Phase::Hidden;
            runtime().Destroy(&gameObject());
        }
    }
    Apply();
}

void Popup::Apply() {
    // With hiddenScale 0.8, progress 0.5 gives 0.9 on all axes, replacing the object's local
    // scale.
    const float s = hiddenScale + (1 - hiddenScale) * progress_;
    transform().SetLocalScale({s, s, s});
}

void Popup::Register(TypeRegistry& r) {
    r.Component<Popup>("Popup")
        .Field("duration", &Popup::duration)
        .Field("hiddenScale", &Popup::hiddenScale)
        .ReadOnly("isShown", &Popup::isShown)
        .ReadOnly("progress", &Popup::progress)
        .Operation("Show", &Popup::Show)
        .Operation("Hide", &Popup::Hide);
}

}  // namespace engine
