#pragma once
// The game's window and its OpenGL 3.3 core context, through SDL2. Opening fails with
// a reason when there is no display (no X server, no Wayland compositor) or the
// driver cannot give a 3.3 context; the caller falls back to the headless game.

#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Cryptshot";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;  // tests: the window exists for its context only
    bool vsync = true;
};

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // False with `error` saying why (no display, no GL 3.3).
    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // The drawable size in pixels.
    // The density of the display the window is on, in dots per inch; 0 when SDL cannot tell.
    float displayDpi() const;
    // The size of the display the window is on (its desktop mode); false when SDL cannot tell.
    bool DisplaySize(int& width, int& height) const;
    int width() const;
    int height() const;
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void SetSize(int width, int height);
    void SetVsync(bool on);
    // Relative mouse mode (mouse look): the cursor hides and stays put. True when this
    // call turned it on.
    bool SetRelativeMouse(bool on);
    void SetCursorVisible(bool visible);
    void Swap();

    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool fullscreen_ = false;
    bool relative_ = false;
    bool sdlStarted_ = false;
};

}  // namespace engine
