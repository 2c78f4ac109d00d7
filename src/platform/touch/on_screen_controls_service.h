#pragma once
// Runs every enabled on-screen control once per frame, right after the touch-controls
// layer took in the frame's touches, so all of them read the same touches whatever
// the order of their objects. What they queue is seen from the next frame on.
//
// A finger belongs to one control: the control it went down on. Controls that yield
// (the look pad, which lies under the buttons) are fed after the others and never take
// a finger another control already follows, so a thumb on FIRE does not also turn the
// view.
//
// It also decides whether the controls are shown: they appear with a finger going down
// and step aside when a key, the mouse or a pad is used (the desktop's devices report
// that through NoteOtherDevice), unless the player keeps them always on. Hidden controls
// still work, so the touch that brings them back also acts.

#include <cstddef>

#include "platform/core/member_list.h"
#include "platform/core/service.h"

namespace engine {

class OnScreenControl;
class Runtime;

class OnScreenControlsService final : public Service {
public:
    // Dots per inch assumed when the display does not say (a phone's baseline density).
    static constexpr float kDefaultDpi = 160.0f;

    explicit OnScreenControlsService(Runtime& runtime) : runtime_(runtime) {}

    // The runtime's service, added the first time a control is enabled.
    static OnScreenControlsService& Of(Runtime& runtime);

    // For controls: start and stop feeding one.
    void Track(OnScreenControl& control);
    void Untrack(OnScreenControl& control);
    std::size_t controlCount() const { return controls_.size(); }
    // Each enabled control, in the order they were enabled (what the painter draws).
    template <class F>
    void ForEachControl(F&& f) const {
        controls_.ForEach(f);
    }

    // Whether a control other than `except` follows this finger.
    bool Taken(int fingerId, const OnScreenControl& except) const;

    // --- shown or hidden ---
    // Drawn this frame: the last device used was a finger, or the player keeps them on.
    bool shown() const;
    // A key, the mouse or a pad was used: the controls hide from the next frame on.
    void NoteOtherDevice() { otherDevice_ = true; }

    // --- the display ---
    // The display's density as the platform reports it; 0 or less: unknown.
    void SetScreenDpi(float dpi) { dpi_ = dpi; }
    float screenDpi() const { return dpi_ > 0 ? dpi_ : kDefaultDpi; }

    void OnFrameBegin() override;

private:
    Runtime& runtime_;
    MemberList<OnScreenControl> controls_;  // in the order they were enabled
    bool touchMode_ = false;
    bool otherDevice_ = false;
    float dpi_ = 0;
};

}  // namespace engine
