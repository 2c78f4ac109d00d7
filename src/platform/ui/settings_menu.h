#pragma once
// The settings menu's brain: its controls change the player's settings (UserSettings)
// and its labels show them. Resolution and frame cap step through fixed lists with
// Previous/Next buttons, fullscreen, invert look and the on-screen controls' always-on
// are switches, the master volume, look sensitivity and render scale are sliders wired
// to SetMasterVolume / SetLookSensitivity / SetRenderScale.
// Close (the back control, or the back button) saves the store and hides the menu's
// popup; the window, the mixer and the mouse look pick the changes up themselves.
//
//   {"type": "SettingsMenu", "resolutionLabel": "SettingsPopUp/Resolution/Value",
//    "volumeSlider": "SettingsPopUp/Volume/Slider", ...}

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

class Slider;
class Text;
class TypeRegistry;

struct ResolutionChoice {
    int width;
    int height;
};

class SettingsMenu final : public Component {
public:
    static constexpr ResolutionChoice kResolutions[] = {{800, 600},  {1024, 768},  {1280, 720},  {1366, 768},
                                                        {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    static constexpr int kFrameCaps[] = {0, 30, 60, 90, 120, 144, 240};

    Ref<Text> resolutionLabel;
    Ref<Text> fullscreenLabel;
    Ref<Text> volumeLabel;
    Ref<Text> sensitivityLabel;
    Ref<Text> invertLabel;
    Ref<Text> touchControlsLabel;  // "ALWAYS", or "AUTO": shown while fingers play
    Ref<Text> frameCapLabel;
    Ref<Text> renderScaleLabel;
    Ref<Slider> volumeSlider;       // 0..1
    Ref<Slider> sensitivitySlider;  // the factor's range
    Ref<Slider> renderScaleSlider;  // 0.5..1

    // Scene controls.
    void NextResolution() { StepResolution(1); }
    void PreviousResolution() { StepResolution(-1); }
    void ToggleFullscreen();
    void SetMasterVolume(float volume);
    void SetLookSensitivity(float factor);
    void SetRenderScale(float scale);
    void ToggleInvertLook();
    void ToggleTouchControls();
    void NextFrameCap() { StepFrameCap(1); }
    void PreviousFrameCap() { StepFrameCap(-1); }
    void Close();

    // Sliders and labels from the settings, without running the sliders' wiring.
    void Refresh();

    void OnEnable() override;
    void OnUpdate() override;

    static void Register(TypeRegistry& r);

private:
    void StepResolution(int step);
    void StepFrameCap(int step);
};

}  // namespace engine
