/*
 * Joins one Runtime to a window, a GL renderer, the input devices and a sound output. Open builds
 * them in the order they depend on each other and fails only when the window or the renderer does.
 * In each frame PumpEvents applies changed settings, passes the waiting SDL events through Handle
 * and reports the window's size; after the runtime has stepped, Draw renders, presents and feeds
 * the sound. Both need a successful Open first, since they use the objects it makes without
 * checking. Display settings are compared with the values last applied, so an unchanged setting
 * never touches the window.
 */
#include "platform/desktop/desktop_front_end.h"

#include <SDL2/SDL.h>

#include "platform/audio/audio_mixer.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/core/user_settings.h"
#include "platform/desktop/desktop_devices.h"
#include "platform/desktop/sdl_audio_output.h"
#include "platform/overlay/screen_overlay.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_world.h"
#include "platform/touch/on_screen_controls_service.h"
#include "platform/ui/settings_menu.h"
#include "platform/ui/ui_service.h"

namespace engine {

DesktopFrontEnd::DesktopFrontEnd(Runtime& runtime) : runtime_(runtime) {}

DesktopFrontEnd::~DesktopFrontEnd() {
    // The output was opened on the mixer, so it goes first; the mixer is destroyed with the other
    // members after this body.
    audio_.reset();
    renderer_.reset();  // its GL objects go while the context lives
    // Closes the pads while SDL's controller system is still up; it is shut down two lines below.
    devices_.reset();
    window_.Close();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool DesktopFrontEnd::Open(const WindowOptions& options, bool sound, std::string& error) {
    if (!window_.Open(options, error)) return false;
    // The renderer needs a current GL context, which a successful window_.Open leaves behind.
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init(error)) {
        error = "the renderer could not start: " + error;
        renderer_.reset();
        window_.Close();
        return false;
    }
    devices_ = std::make_unique<DesktopDevices>(runtime_.devices());
    // Without controller support the game still starts. devices_ is made either way, because
    // keyboard, mouse and fingers pass through it too.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) devices_->OpenPads();
    // Made even when there is no sound, since Draw moves the listener every frame. A null audio_
    // is what marks a silent run.
    mixer_ = std::make_unique<AudioMixer>(runtime_);
    if (sound) {
        audio_ = std::make_unique<SdlAudioOutput>();
        std::string why;
        if (!audio_->Open(*mixer_, why)) {
            runtime_.log().Warning("no sound: " + why);
            audio_.reset();
        }
    }
    runtime_.application().SetPlatform(RuntimePlatform::LinuxPlayer);
    ScreenOverlay::Of(runtime_);  // the ad cover, the loading bar, the selection's frame
    UserSettings& settings = UserSettings::Of(runtime_);
    // Must come before the size check below, which compares against the display size handed over
    // here.
    FollowDisplay();
    // A saved size from a larger display would run off this one: the largest listed
    // size that fits takes its place, in the window and in the settings.
    const Application& app = runtime_.application();
    // A window that matches the settings is taken to have been opened from them; one opened at
    // another size was the caller's choice and is left alone.
    const bool fromSettings = window_.width() == settings.width() && window_.height() == settings.height();
    if (fromSettings && !settings.fullscreen() && !app.FitsDisplay(settings.width(), settings.height())) {
        // The last entry that fits wins, so the result is the largest only while kResolutions runs
        // from small to large. If none fits, the first entry is used.
        ResolutionChoice fit = SettingsMenu::kResolutions[0];
        for (const ResolutionChoice& r : SettingsMenu::kResolutions)
            if (app.FitsDisplay(r.width, r.height)) fit = r;
        runtime_.log().Warning("the saved window size " + std::to_string(settings.width()) + "x" +
                               std::to_string(settings.height()) + " is larger than the display (" +
                               std::to_string(app.displayWidth()) + "x" + std::to_string(app.displayHeight()) +
                               "): using " + std::to_string(fit.width) + "x" + std::to_string(fit.height));
        settings.SetResolution(fit.width, fit.height);
        window_.SetSize(fit.width, fit.height);
    }
    // Recorded after the correction above, so the first ApplySettings finds nothing to do. These
    // are the settings' values, not the window's: opened at 800x600 over a saved 1280x720, the
    // window stays 800x600 until the player changes a setting.
    appliedWidth_ = settings.width();
    appliedHeight_ = settings.height();
    appliedFullscreen_ = settings.fullscreen();
    UiService::Of(runtime_).SetScreenSize({static_cast<float>(window_.width()), static_cast<float>(window_.height())});
    return true;
}

void DesktopFrontEnd::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Only noted here; PumpEvents still handles the remaining events and then returns
            // false. SDL can send both a window close and a quit, and the second one just repeats
            // this.
            closed_ = true;
            runtime_.application().Quit();
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                closed_ = true;
                runtime_.application().Quit();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
                // The focused_ test and this line pair the notices: one pause for each loss and
                // one un-pause for each return, even if SDL repeats an event.
                focused_ = false;
                devices_->ReleaseAll();
                runtime_.NotifyAppPause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
                focused_ = true;
                runtime_.NotifyAppPause(false);
            }
            return;
        default: devices_->Handle(e, window_.width(), window_.height()); return;
    }
}

bool DesktopFrontEnd::PumpEvents() {
    // The mouse stands in for a finger where the scene has on-screen controls.
    auto& controls = OnScreenControlsService::Of(runtime_);
    // Decided before the events are read, so it holds for this frame's clicks. With the cursor
    // locked the mouse steers the look and must not press on-screen controls as well.
    devices_->SetMouseAsFinger(controls.controlCount() > 0 && !runtime_.devices().cursorLocked());
    controls.SetScreenDpi(window_.displayDpi());
    ApplySettings();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // Has to come after the last event, when the frame's motion is complete.
    devices_->EndEvents();
    if (devices_->TakeOtherDeviceUse()) controls.NoteOtherDevice();
    // Runs after the events because they may have changed focused_, on which holding the mouse
    // depends.
    FollowCursor();
    // The size is read from the window every frame, so a resize by the player, a setting or the
    // system is picked up without handling a resize event.
    UiService::Of(runtime_).SetScreenSize({static_cast<float>(window_.width()), static_cast<float>(window_.height())});
    runtime_.application().SetScreenSize(window_.width(), window_.height());
    return !closed_;
}

void DesktopFrontEnd::ApplySettings() {
    const UserSettings& settings = UserSettings::Of(runtime_);
    if (settings.fullscreen() != appliedFullscreen_) {
        appliedFullscreen_ = settings.fullscreen();
        window_.SetFullscreen(appliedFullscreen_);
        // Back in a window, it takes the chosen size again.
        if (!appliedFullscreen_) window_.SetSize(settings.width(), settings.height());
    }
    if (settings.width() != appliedWidth_ || settings.height() != appliedHeight_) {
        // Recorded even in fullscreen, where SetSize does nothing. If 1600x900 is chosen there,
        // the window gets it when fullscreen ends, through the SetSize in the block above.
        appliedWidth_ = settings.width();
        appliedHeight_ = settings.height();
        window_.SetSize(appliedWidth_, appliedHeight_);  // a fullscreen window keeps the screen's size
    }
}

int DesktopFrontEnd::frameCap() const {
    const int cap = UserSettings::Of(runtime_).frameCap();
    return cap > 0 ? cap : runtime_.application().targetFrameRate();
}

void DesktopFrontEnd::FollowDisplay() {
    int width = 0, height = 0;
    // When the display cannot be found, the application keeps the size it already had.
    if (window_.DisplaySize(width, height)) runtime_.application().SetDisplaySize(width, height);
}

void DesktopFrontEnd::FollowCursor() {
    const DeviceInput& touch = runtime_.devices();
    // Mouse look keeps the cursor in the window only while the game has the focus.
    if (window_.SetRelativeMouse(touch.cursorLocked() && focused_)) devices_->DropNextMotion();
    // A locked cursor stays hidden even if the game asks for it to be visible.
    window_.SetCursorVisible(touch.cursorVisible() && !touch.cursorLocked());
}

void DesktopFrontEnd::Draw(float seconds) {
    const int w = window_.width(), h = window_.height();
    // Read every frame, so a change in the menu shows in the next picture.
    renderer_->SetRenderScale(UserSettings::Of(runtime_).renderScale());
    renderer_->DrawFrame(runtime_, w, h, seconds);
    renderer_->Present(w, h);
    window_.Swap();
    // Set before Feed, so this frame's sound is mixed for where the main view now stands.
    mixer_->SetListener(RenderWorld::Of(runtime_).MainView().position);
    if (audio_) audio_->Feed(seconds);
}

void DesktopFrontEnd::DrawOffscreen(int width, int height, float seconds) {
    // Does not set the render scale, so the renderer keeps the one it last had.
    renderer_->DrawFrame(runtime_, width, height, seconds);
}

bool DesktopFrontEnd::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    // The null test makes this return false before Open or after a failed one.
    return renderer_ && renderer_->ReadPixels(rgba, width, height);
}

bool DesktopFrontEnd::Screenshot(const std::filesystem::path& file, std::string& error) const {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        error = "no frame has been drawn";
        return false;
    }
    return WritePng(file, rgba, w, h, error);
}

}  // namespace engine
