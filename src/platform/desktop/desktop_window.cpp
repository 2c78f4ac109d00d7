/*
 * Owns one SDL window with its OpenGL 3.3 core context and passes size, mode and cursor requests
 * on to SDL. Open builds in steps and Close undoes whichever of them succeeded, so failed opens
 * and the destructor share the same cleanup. The modes last set are remembered, which keeps
 * repeated fullscreen and relative-mouse requests from reaching SDL.
 */
#include "platform/desktop/desktop_window.h"

#include <SDL2/SDL.h>

namespace engine {

DesktopWindow::~DesktopWindow() { Close(); }

bool DesktopWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return false;
    }
    // Set only after SDL has started, so Close gives back nothing that was not taken.
    sdlStarted_ = true;
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        error = std::string("the window could not be made (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    // The swap interval belongs to the current context, so this has to precede SetVsync.
    SDL_GL_MakeCurrent(window_, context_);
    fullscreen_ = options.fullscreen;
    SetVsync(options.vsync);
    return true;
}

// Goes in reverse order of creation: context, window, then SDL. Each handle is cleared, so a
// second call, such as the destructor's after an explicit Close, does nothing.
void DesktopWindow::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted_ = false;
}

int DesktopWindow::width() const {
    int w = 0, h = 0;
    // Gives pixels to draw into, which on a high-density display can exceed the size asked for: at
    // a scale of 2, a window 1280 wide reports 2560. Without a window the result is 0.
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int DesktopWindow::height() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void DesktopWindow::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    fullscreen_ = on;
}

void DesktopWindow::SetSize(int width, int height) {
    // Ignored in fullscreen, so a caller has to ask again after leaving it.
    if (window_ && width > 0 && height > 0 && !fullscreen_) SDL_SetWindowSize(window_, width, height);
}

void DesktopWindow::SetVsync(bool on) {
    // Adaptive first, so a slow frame tears rather than halving the rate.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached when vsync is off, or when the driver refused the adaptive interval and plain vsync
    // takes its place.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

bool DesktopWindow::SetRelativeMouse(bool on) {
    // True comes back only on the change from off to on, the moment the cursor jumps and the
    // caller must drop the motion.
    if (on == relative_) return false;
    relative_ = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    return on;
}

bool DesktopWindow::DisplaySize(int& width, int& height) const {
    if (!window_) return false;
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode mode{};
    // On failure the caller's width and height are left untouched.
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

// Zero means the density is unknown.
float DesktopWindow::displayDpi() const {
    if (!window_) return 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) != 0) return 0;
    // Sideways the short side is the one the thumbs span, so take the density across it.
    return vertical > 0 ? vertical : diagonal;
}

void DesktopWindow::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void DesktopWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
