/*
 * Carries the settings menu's controls through to UserSettings and back to the screen. Each change
 * follows the same path: write the new value to the settings, then call Refresh, which rereads
 * them and updates the labels and sliders. The menu keeps no copy of a setting, so the settings
 * stay the single source for what is shown. Closing flushes the preferences first, then hides the
 * menu.
 */
#include "platform/ui/settings_menu.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/user_settings.h"
#include "platform/devices/back_button.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/popup.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

// An unset label is skipped, so a scene may leave out the ones it has no room for.
void Show(const Ref<Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

// The index `step` places from where `value` sits in an ascending list: from an exact
// entry, its neighbour; from between two, the one on that side. Held at the ends.
template <class T, std::size_t N, class Less>
std::size_t Neighbour(const T (&list)[N], const T& value, int step, Less less) {
    // With the frame caps, 75 stops at the entry 90: up gives 90, down gives 60. An exact 60 gives
    // 90 or 30. A value of 300 runs off the end, and both directions give 240.
    std::size_t at = 0;
    while (at < N && less(list[at], value)) ++at;  // first entry not below the value
    // Equality is derived from less alone: neither value is below the other.
    const bool exact = at < N && !less(value, list[at]);
    // Only the sign of step counts, so a call moves by one entry at most.
    if (step > 0) return exact ? (at + 1 < N ? at + 1 : at) : (at < N ? at : N - 1);
    return at == 0 ? 0 : at - 1;
}

}  // namespace

void SettingsMenu::StepResolution(int step) {
    UserSettings& settings = UserSettings::Of(runtime());
    const ResolutionChoice now{settings.width(), settings.height()};
    // Width decides and height breaks ties, the order kResolutions is listed in; the search relies
    // on the two agreeing.
    const auto less = [](const ResolutionChoice& a, const ResolutionChoice& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    };
    // Only sizes that fit the display the window is on: a larger window runs off screen.
    const Application& app = runtime().application();
    std::size_t at = Neighbour(kResolutions, now, step, less);
    while (at > 0 && !app.FitsDisplay(kResolutions[at].width, kResolutions[at].height)) --at;
    // The first entry is taken without a fit check, so 800 x 600 is the last resort. Where the
    // next size up does not fit, stepping up from a listed size that does lands on that size
    // again.
    const ResolutionChoice& next = kResolutions[at];
    settings.SetResolution(next.width, next.height);
    Refresh();
}

void SettingsMenu::StepFrameCap(int step) {
    UserSettings& settings = UserSettings::Of(runtime());
    // 0 means no cap and comes first in the list, so stepping down from 30 turns the cap off and a
    // further step down stays there.
    const int next = kFrameCaps[Neighbour(kFrameCaps, settings.frameCap(), step, [](int a, int b) { return a < b; })];
    settings.SetFrameCap(next);
    Refresh();
}

void SettingsMenu::ToggleFullscreen() {
    UserSettings& settings = UserSettings::Of(runtime());
    settings.SetFullscreen(!settings.fullscreen());
    Refresh();
}

void SettingsMenu::ToggleInvertLook() {
    UserSettings& settings = UserSettings::Of(runtime());
    settings.SetInvertLook(!settings.invertLook());
    Refresh();
}

void SettingsMenu::ToggleTouchControls() {
    UserSettings& settings = UserSettings::Of(runtime());
    settings.SetTouchControlsAlwaysOn(!settings.touchControlsAlwaysOn());
    Refresh();
}

void SettingsMenu::SetMasterVolume(float volume) {
    // Refresh then reads the value back, so the slider and label show what the settings hold
    // rather than the raw argument.
    UserSettings::Of(runtime()).SetMasterVolume(volume);
    Refresh();
}

void SettingsMenu::SetLookSensitivity(float factor) {
    UserSettings::Of(runtime()).SetLookSensitivity(factor);
    Refresh();
}

void SettingsMenu::SetRenderScale(float scale) {
    UserSettings::Of(runtime()).SetRenderScale(scale);
    Refresh();
}

void SettingsMenu::Close() {
    // The choices last from here, not only from the next scene change or the quit.
    runtime().prefs().Flush();
    // A popup plays its closing clip and is then removed; without one the object is merely
    // deactivated, and enabling it again refreshes the menu through OnEnable.
    if (auto* popup = GetComponent<Popup>())
        popup->Hide();
    else
        gameObject().SetActive(false);
}

void SettingsMenu::Refresh() {
    const UserSettings& settings = UserSettings::Of(runtime());
    char buffer[32];
    Show(resolutionLabel, std::to_string(settings.width()) + " x " + std::to_string(settings.height()));
    Show(fullscreenLabel, OnOff(settings.fullscreen()));
    // The cast truncates, so adding a half first rounds to the nearest percent: 0.807 becomes 81.2
    // and shows as 81%.
    std::snprintf(buffer, sizeof buffer, "%d%%", static_cast<int>(settings.masterVolume() * 100 + 0.5f));
    Show(volumeLabel, buffer);
    std::snprintf(buffer, sizeof buffer, "%.1fx", static_cast<double>(settings.lookSensitivity()));
    Show(sensitivityLabel, buffer);
    Show(invertLabel, OnOff(settings.invertLook()));
    Show(touchControlsLabel, settings.touchControlsAlwaysOn() ? "ALWAYS" : "AUTO");
    Show(frameCapLabel, settings.frameCap() > 0 ? std::to_string(settings.frameCap()) + " FPS" : "OFF");
    std::snprintf(buffer, sizeof buffer, "%d%%", static_cast<int>(settings.renderScale() * 100 + 0.5f));
    Show(renderScaleLabel, buffer);
    // A notifying set would run the slider's wiring into SetMasterVolume, which calls Refresh
    // again.
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(settings.masterVolume());
    if (renderScaleSlider) renderScaleSlider->SetValueWithoutNotify(settings.renderScale());
    if (sensitivitySlider) sensitivitySlider->SetValueWithoutNotify(settings.lookSensitivity());
}

void SettingsMenu::OnEnable() { Refresh(); }

void SettingsMenu::OnUpdate() {
    const auto* popup = GetComponent<Popup>();
    // A popup that is already hiding no longer counts as shown, so a second press during the clip
    // does not close it again.
    if ((!popup || popup->isShown()) && BackButton::WentDown(runtime().devices())) Close();
}

void SettingsMenu::Register(TypeRegistry& r) {
    // The two Step functions are not registered; scene buttons reach them through the Next and
    // Previous operations, which fix the direction.
    r.Component<SettingsMenu>("SettingsMenu")
        .Field("resolutionLabel", &SettingsMenu::resolutionLabel)
        .Field("fullscreenLabel", &SettingsMenu::fullscreenLabel)
        .Field("volumeLabel", &SettingsMenu::volumeLabel)
        .Field("sensitivityLabel", &SettingsMenu::sensitivityLabel)
        .Field("invertLabel", &SettingsMenu::invertLabel)
        .Field("touchControlsLabel", &SettingsMenu::touchControlsLabel)
        .Field("frameCapLabel", &SettingsMenu::frameCapLabel)
        .Field("volumeSlider", &SettingsMenu::volumeSlider)
        .Field("sensitivitySlider", &SettingsMenu::sensitivitySlider)
        .Field("renderScaleLabel", &SettingsMenu::renderScaleLabel)
        .Field("renderScaleSlider", &SettingsMenu::renderScaleSlider)
        .Operation("NextResolution", &SettingsMenu::NextResolution)
        .Operation("PreviousResolution", &SettingsMenu::PreviousResolution)
        .Operation("ToggleFullscreen", &SettingsMenu::ToggleFullscreen)
        .Operation("SetMasterVolume", &SettingsMenu::SetMasterVolume)
        .Operation("SetLookSensitivity", &SettingsMenu::SetLookSensitivity)
        .Operation("SetRenderScale", &SettingsMenu::SetRenderScale)
        .Operation("ToggleInvertLook", &SettingsMenu::ToggleInvertLook)
        .Operation("ToggleTouchControls", &SettingsMenu::ToggleTouchControls)
        .Operation("NextFrameCap", &SettingsMenu::NextFrameCap)
        .Operation("PreviousFrameCap", &SettingsMenu::PreviousFrameCap)
        .Operation("Close", &SettingsMenu::Close)
        .Operation("Refresh", &SettingsMenu::Refresh);
}

}  // namespace engine
