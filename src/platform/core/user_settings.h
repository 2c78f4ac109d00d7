#pragma once
// The player's own settings, chosen in the settings menu and kept in the store: the
// window's resolution and fullscreen, the frame cap, the master volume, the mouse
// look's sensitivity and inversion, and whether the on-screen controls stay shown when
// no finger plays. The desktop front end applies the display ones at start and on every
// change, the sound mixer the volume, the mouse look the look ones, the on-screen
// controls the last; headless runs read them and show nothing.
//
// Store keys (an absent key means the default):
//   "Settings.Resolution"       string "WIDTHxHEIGHT"   default 1280x720
//   "Settings.Fullscreen"       int 0 or 1              default 0
//   "Settings.FrameCap"         int frames per second   default 0 (no cap)
//   "Settings.MasterVolume"     float 0..1              default 1
//   "Settings.LookSensitivity"  float 0.1..10           default 1 (times the look's own)
//   "Settings.InvertLook"       int 0 or 1              default 0
//   "Settings.RenderScale"      float 0.5..1            default 0.7 (the 3D view's size
//                               against the window; the UI stays sharp)
//   "Settings.TouchControls"    int 0 or 1              default 0 (1: always shown)
// The values are read on first use. A stored value of the wrong kind or out of range is
// ignored with a warning naming its key, and the default stands; nothing is written
// until the player changes a setting.

#include <string_view>

#include "platform/core/service.h"

namespace engine {

class Runtime;

class UserSettings final : public Service {
public:
    static constexpr int kMinWidth = 320, kMaxWidth = 7680;
    static constexpr int kMinHeight = 240, kMaxHeight = 4320;
    static constexpr int kMinFrameCap = 15, kMaxFrameCap = 1000;
    static constexpr float kMinLookSensitivity = 0.1f, kMaxLookSensitivity = 10.0f;
    static constexpr float kMinRenderScale = 0.5f, kMaxRenderScale = 1.0f;
    // Low enough that a weak machine (software GL on two threads) holds 60 frames a
    // second in the busiest level; a player with a strong one turns it up.
    static constexpr float kDefaultRenderScale = 0.7f;

    static constexpr std::string_view kResolutionKey = "Settings.Resolution";
    static constexpr std::string_view kFullscreenKey = "Settings.Fullscreen";
    static constexpr std::string_view kFrameCapKey = "Settings.FrameCap";
    static constexpr std::string_view kMasterVolumeKey = "Settings.MasterVolume";
    static constexpr std::string_view kLookSensitivityKey = "Settings.LookSensitivity";
    static constexpr std::string_view kInvertLookKey = "Settings.InvertLook";
    static constexpr std::string_view kRenderScaleKey = "Settings.RenderScale";
    static constexpr std::string_view kTouchControlsKey = "Settings.TouchControls";

    explicit UserSettings(Runtime& runtime);
    // The runtime's settings, read from its store on first use.
    static UserSettings& Of(Runtime& runtime);

    int width() const { return width_; }
    int height() const { return height_; }
    bool fullscreen() const { return fullscreen_; }
    int frameCap() const { return frameCap_; }  // frames per second; 0: no cap
    float masterVolume() const { return masterVolume_; }
    float lookSensitivity() const { return lookSensitivity_; }
    bool invertLook() const { return invertLook_; }
    float renderScale() const { return renderScale_; }
    bool touchControlsAlwaysOn() const { return touchControlsAlwaysOn_; }

    // Each keeps the value (held within its range) and writes it to the store; the
    // store's next flush makes it last. A frame cap of 0 (or less) means none.
    void SetResolution(int width, int height);
    void SetFullscreen(bool on);
    void SetFrameCap(int framesPerSecond);
    void SetMasterVolume(float volume);
    void SetLookSensitivity(float factor);
    void SetInvertLook(bool on);
    void SetRenderScale(float scale);
    void SetTouchControlsAlwaysOn(bool on);

    // Grows with every change of a value, so whoever applies them sees there is news.
    unsigned revision() const { return revision_; }

    // Reads the store again (after the saved state was reset, say).
    void Load();

    // "1280x720" -> 1280, 720; false for anything else.
    static bool ParseResolution(std::string_view text, int& width, int& height);

private:
    void LoadResolution();
    void LoadFullscreen();
    void LoadFrameCap();
    void LoadMasterVolume();
    void LoadLookSensitivity();
    void LoadInvertLook();
    void LoadRenderScale();
    void LoadTouchControlsAlwaysOn();
    void Ignore(std::string_view key, std::string_view why);
    void Changed() { ++revision_; }

    Runtime& runtime_;
    int width_ = 1280;
    int height_ = 720;
    bool fullscreen_ = false;
    int frameCap_ = 0;
    float masterVolume_ = 1;
    float lookSensitivity_ = 1;
    bool invertLook_ = false;
    float renderScale_ = kDefaultRenderScale;
    bool touchControlsAlwaysOn_ = false;
    unsigned revision_ = 0;
};

}  // namespace engine
