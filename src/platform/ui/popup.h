#pragma once
// A popup: a template of UI objects shown over the screen and taken away with a short
// scale-and-fade clip. The popup database makes a fresh instance for every show; one
// that has finished hiding removes itself, so popups never pile up hidden.
//
// The clip runs on unscaled time: the pause popup comes up while the time scale is 0.

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;

class Popup final : public Component {
public:
    enum class Phase { Hidden, Showing, Shown, Hiding };

    float duration = 0.15f;    // seconds of the show and hide clips
    float hiddenScale = 0.8f;  // scale at the closed end of the clip

    // Shows the object and plays the clip open; hiding plays it closed, then the
    // object is removed. Showing a hiding popup turns it round.
    void Show();
    void Hide();

    Phase phase() const { return phase_; }
    bool isShown() const { return phase_ == Phase::Showing || phase_ == Phase::Shown; }
    float progress() const { return progress_; }  // 0 closed .. 1 open
    float alpha() const { return progress_; }     // the fade follows the clip

    void OnUpdate() override;

    static void Register(TypeRegistry& r);

private:
    void Apply();

    Phase phase_ = Phase::Hidden;
    float progress_ = 0;
};

}  // namespace engine
