#pragma once
// What the game asks of the application around it: quitting, opening a link, where
// saved data lives, the platform, the frame-rate cap, the resolution and fog colour.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, LinuxHeadless, Android, WindowsPlayer, OSXPlayer };

struct Resolution {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
};

class Application {
public:
    // --- lifetime ----------------------------------------------------------------------
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool isPaused() const { return paused_; }

    // --- links -------------------------------------------------------------------------
    // Opens a link only when the game's settings name it; nothing else reaches the
    // opener, which must not run a shell. Returns whether it was handed on.
    bool OpenURL(std::string_view url);
    void SetAllowedLinks(std::vector<std::string> links) { allowedLinks_ = std::move(links); }
    using LinkOpener = std::function<bool(const std::string& url)>;
    void SetLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }
    const std::vector<std::string>& openedLinks() const { return openedLinks_; }

    // --- platform ------------------------------------------------------------------------
    const std::filesystem::path& persistentDataPath() const { return dataPath_; }
    void SetPersistentDataPath(std::filesystem::path path) { dataPath_ = std::move(path); }
    // The mounted content folder (scenes, templates, assets, shipped bindings); empty
    // until content is mounted.
    const std::filesystem::path& contentPath() const { return contentPath_; }
    // Where content/ is when no folder is named (the command line, the shipped bindings):
    // the folder the build was made from while it still exists, else ./content.
    static std::filesystem::path DefaultContentPath();
    void SetContentPath(std::filesystem::path path) { contentPath_ = std::move(path); }
    RuntimePlatform platform() const { return platform_; }
    void SetPlatform(RuntimePlatform p) { platform_ = p; }
    bool isMobilePlatform() const { return platform_ == RuntimePlatform::Android; }

    // --- display ---------------------------------------------------------------------------
    int targetFrameRate() const { return targetFrameRate_; }  // -1: the platform's default
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    const Resolution& requestedResolution() const { return resolution_; }
    void SetResolution(int width, int height, bool fullScreen) { resolution_ = {width, height, fullScreen}; }
    // The size of the screen the game draws to, in pixels: what the window reported with
    // SetScreenSize, else the requested resolution, else 1280 x 720 (headless runs).
    int screenWidth() const {
        return screen_.width > 0 ? screen_.width : resolution_.width > 0 ? resolution_.width : 1280;
    }
    int screenHeight() const {
        return screen_.height > 0 ? screen_.height : resolution_.height > 0 ? resolution_.height : 720;
    }
    void SetScreenSize(int width, int height) { screen_ = {width, height, resolution_.fullScreen}; }
    // The size of the display the window is on (its desktop mode); 0 x 0 when there is
    // none or it is not known (headless runs): every size fits.
    int displayWidth() const { return display_.width; }
    int displayHeight() const { return display_.height; }
    void SetDisplaySize(int width, int height) { display_ = {width, height, false}; }
    bool FitsDisplay(int width, int height) const {
        return display_.width <= 0 || display_.height <= 0 || (width <= display_.width && height <= display_.height);
    }
    const Color& fogColor() const { return fogColor_; }
    void SetFogColor(const Color& c) { fogColor_ = c; }
    bool fog() const { return fog_; }
    void SetFog(bool on) { fog_ = on; }

private:
    friend class Runtime;
    bool quitRequested_ = false;
    bool paused_ = false;
    std::vector<std::string> allowedLinks_;
    std::vector<std::string> openedLinks_;
    LinkOpener opener_;
    std::filesystem::path dataPath_;
    std::filesystem::path contentPath_;
    RuntimePlatform platform_ = RuntimePlatform::LinuxHeadless;
    int targetFrameRate_ = -1;
    Resolution resolution_;
    Resolution screen_;  // as the window reports it; 0 x 0 without one
    Resolution display_;
    Color fogColor_ = Color{0.5f, 0.5f, 0.5f, 1};
    bool fog_ = false;
};

}  // namespace engine
