#pragma once
// The windowed game's front end: the window, the renderer, the desktop devices and the
// sound device around one runtime. Each frame: PumpEvents (input into the touch layer,
// window and focus changes), the runtime's Step, then Draw (scene, UI, present).
//
// Focus: losing it lets go of every key and sends the app-pause step; getting it back
// sends the un-pause. Closing the window asks the application to quit, so the loop
// ends the normal way and the store is flushed at shutdown.
//
// The player's settings (UserSettings): the window opens as its caller says (the
// settings, or the command line over them); from then on a change of resolution or
// fullscreen is applied at the next PumpEvents, and frameCap() gives the loop its pace.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/desktop_window.h"

union SDL_Event;

namespace engine {

class AudioMixer;
class DesktopDevices;
class GlRenderer;
class Runtime;
class SdlAudioOutput;

class DesktopFrontEnd {
public:
    explicit DesktopFrontEnd(Runtime& runtime);
    ~DesktopFrontEnd();
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // Opens the window, the GL renderer, the pads and (when `sound`) the audio device.
    // False with `error` when there is no display or no usable GL; a missing sound
    // device only warns.
    bool Open(const WindowOptions& options, bool sound, std::string& error);

    // Takes every pending event. False once the player closed the window.
    bool PumpEvents();
    // One event, as PumpEvents would take it (tests push their own).
    void Handle(const SDL_Event& event);
    // Draws the frame the runtime just stepped and shows it; mixes its sound.
    void Draw(float seconds);
    // Draws without showing (offscreen tests) at a given size.
    void DrawOffscreen(int width, int height, float seconds);

    bool Screenshot(const std::filesystem::path& file, std::string& error) const;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    DesktopWindow& window() { return window_; }
    GlRenderer& renderer() { return *renderer_; }
    AudioMixer* mixer() { return mixer_.get(); }
    bool focused() const { return focused_; }
    // Frames per second the loop should keep to: the player's cap when set, else the
    // game's target frame rate; 0 or less for none.
    int frameCap() const;

private:
    void FollowCursor();
    // The display the window is on, for the settings' list of sizes.
    void FollowDisplay();
    void ApplySettings();

    Runtime& runtime_;
    DesktopWindow window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<DesktopDevices> devices_;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<SdlAudioOutput> audio_;
    bool focused_ = true;
    bool closed_ = false;
    // The display settings as last applied.
    int appliedWidth_ = 0;
    int appliedHeight_ = 0;
    bool appliedFullscreen_ = false;
};

}  // namespace engine
