#pragma once
// Draws the laid-out canvases through Dear ImGui's draw lists over the 3D frame: images
// (tint, fill), text (size, colour, alignment), sliders, scrollbars, buttons (hover and
// press shown), and the on-screen sticks, buttons and look pads where they listen.

#include <string>

namespace engine {

class Runtime;

class UiPainter {
public:
    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Makes the GUI context, its font and its GL objects (a current context needed).
    bool Init(std::string& error);
    // Lays the canvases out for this size and draws them into the bound framebuffer.
    void Draw(Runtime& runtime, int width, int height, float seconds);

private:
    bool ready_ = false;
};

}  // namespace engine
