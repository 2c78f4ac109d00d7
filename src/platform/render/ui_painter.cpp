/*
 * Paints the game's UI and touch controls through Dear ImGui, used here as a drawing library with
 * no windows of its own. Init creates the context, font and GL backend, and Draw does nothing
 * until that has succeeded. Each Draw lays out the UI for the current screen size, walks the
 * resulting nodes with a short-lived Painter, adds the on-screen controls on top and renders the
 * one draw list they share. UI rectangles count y upwards and ImGui counts it downwards, so
 * positions are flipped on the way.
 */
#include "platform/render/ui_painter.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/devices/device_input.h"
#include "platform/math/mathf.h"
#include "platform/touch/on_screen_button.h"
#include "platform/touch/on_screen_control.h"
#include "platform/touch/on_screen_controls_service.h"
#include "platform/touch/on_screen_stick.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_service.h"

namespace engine {

namespace {

// The font is rasterised large and scaled down, so big labels stay crisp.
constexpr float kFontPixels = 32;

// The alpha is clamped after scaling, so a faded colour stays within 0..1.
ImU32 ToImColor(const Color& c, float alphaScale = 1) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, Mathf::Clamp01(c.a * alphaScale)));
}

// Lives for one Draw call: it refers to that frame's draw list and UI service and must not be
// kept. Its methods only add shapes to the list, so call order decides what covers what.
struct Painter {
    ImDrawList& list;
    float screenHeight;
    const UiService& ui;
    Vector2 pointer;   // the mouse, origin bottom-left like the rectangles
    bool pointerFree;  // not held by mouse look, so it can hover

    // Our rectangles have their origin at the bottom-left; the GUI's at the top-left.
    ImVec2 Min(const Rect& r) const { return {r.x, screenHeight - r.yMax()}; }
    // Flipping y swaps the edges: on a screen 600 high, a rectangle at y 10 with height 40 runs
    // from 550 (Min) to 590 (Max).
    ImVec2 Max(const Rect& r) const { return {r.xMax(), screenHeight - r.y}; }

    void Image(const engine::Image& image, const Rect& r) const {
        Rect filled = r;
        // The left edge stays put, so a partly filled image shrinks from the right, as a health
        // bar does.
        filled.width *= image.fillAmount();
        if (filled.width <= 0) return;
        list.AddRectFilled(Min(filled), Max(filled), ToImColor(image.shownColor()));
    }

    // Buttons answer the pointer: lighter with a brighter edge under a free mouse, darker
    // with a thick edge while pressed, faded when they cannot be used.
    void Button(const engine::Button& button, const Rect& r, bool hasImage) const {
        const bool pressed = ui.pressed() == &button;
        const bool usable = button.interactable;
        // A pressed button is not also hovered, so the darker pressed look wins while the pointer
        // rests on it.
        const bool hovered = usable && !pressed && pointerFree && r.Contains(pointer);
        const float alpha = usable ? 1.0f : 0.45f;
        // Without an image the button paints its own background. With one, the picture is already
        // in the list, so a translucent tint darkens or warms it instead of hiding it.
        if (!hasImage) {
            const Color fill = pressed   ? Color{0.09f, 0.07f, 0.1f, 0.95f}
                               : hovered ? Color{0.27f, 0.22f, 0.3f, 0.95f}
                                         : Color{0.16f, 0.13f, 0.18f, 0.9f};
            list.AddRectFilled(Min(r), Max(r), ToImColor(fill, alpha), 6);
        } else if (pressed) {
            list.AddRectFilled(Min(r), Max(r), IM_COL32(0, 0, 0, 80), 6);
        } else if (hovered) {
            list.AddRectFilled(Min(r), Max(r), IM_COL32(255, 240, 210, 40), 6);
        }
        const Color edge = hovered || pressed ? Color{1.0f, 0.86f, 0.52f, 1} : Color{0.85f, 0.7f, 0.4f, 1};
        list.AddRect(Min(r), Max(r), ToImColor(edge, alpha), 6, 0, pressed ? 3.0f : hovered ? 2.5f : 1.5f);
    }

    void Slider(const engine::Slider& slider, const Rect& r) const {
        const float t = slider.normalizedValue();
        // The track is the middle 40% of the height: a slider 20 high gets a bar 8 high, starting
        // 6 above its lower edge, and a knob of radius 9.
        const Rect track{r.x, r.y + r.height * 0.3f, r.width, r.height * 0.4f};
        list.AddRectFilled(Min(track), Max(track), IM_COL32(20, 16, 24, 200), track.height * 0.5f);
        Rect fill = track;
        fill.width *= t;
        if (fill.width > 0) list.AddRectFilled(Min(fill), Max(fill), IM_COL32(200, 60, 50, 255), track.height * 0.5f);
        // The knob is centred on the value's position, so at either end it reaches past the
        // rectangle by its radius.
        const ImVec2 centre{r.x + r.width * t, screenHeight - (r.y + r.height * 0.5f)};
        list.AddCircleFilled(centre, r.height * 0.45f, IM_COL32(235, 225, 210, 255));
    }

    void Scrollbar(const engine::Scrollbar& bar, const Rect& r) const {
        list.AddRectFilled(Min(r), Max(r), IM_COL32(20, 16, 24, 180), 4);
        // Direction comes from the shape alone; a square bar counts as horizontal.
        const bool vertical = r.height > r.width;
        Rect handle = r;
        if (vertical) {
            handle.height = r.height * bar.size();
            // The handle travels only the length it doesn't cover: at height 200 and size 0.25 it
            // is 50 long and moves 150. Since y grows upwards here, value 0 is the bottom and 1
            // the top.
            handle.y = r.y + (r.height - handle.height) * bar.value();
        } else {
            handle.width = r.width * bar.size();
            handle.x = r.x + (r.width - handle.width) * bar.value();
        }
        list.AddRectFilled(Min(handle), Max(handle), IM_COL32(200, 190, 170, 230), 4);
    }

    void Text(const engine::Text& text, const Rect& r, float scale) const {
        if (text.text.empty()) return;
        ImFont* font = ImGui::GetFont();
        // ImGui needs a positive font size, so tiny scales stop at one pixel.
        const float size = std::max(1.0f, static_cast<float>(text.fontSize) * scale);
        const char* begin = text.text.data();
        const char* end = begin + text.text.size();
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, begin, end);
        const int a = static_cast<int>(text.alignment);
        // The alignment's number is read as a 3 x 3 grid, column by remainder and row by division:
        // 5 gives fx 1 and fy 0.5, the right edge at mid height. Reordering that enum would move
        // text on screen.
        const float fx = static_cast<float>(a % 3) * 0.5f, fy = static_cast<float>(a / 3) * 0.5f;
        const ImVec2 top = Min(r);
        // The spare room is shared out by fx and fy: text 80 wide in a box of 200 starts 60 in
        // when centred. Text larger than its box makes this negative and spills over, since
        // nothing is clipped.
        const ImVec2 at{top.x + (r.width - extent.x) * fx, top.y + (r.height - extent.y) * fy};
        // A faint copy one pixel down and right goes in first, as a shadow that keeps the text
        // readable on bright backgrounds.
        list.AddText(font, size, ImVec2(at.x + 1, at.y + 1), IM_COL32(0, 0, 0, 110), begin, end);
        list.AddText(font, size, at, ToImColor(text.color), begin, end);
    }
};

// Draws the touch controls straight from their areas, outside the UI's nodes. Nothing is drawn
// when the service is absent, has no controls or is hidden.
void PaintOnScreenControls(Runtime& runtime, ImDrawList& list, float screenHeight) {
    auto* service = runtime.GetService<OnScreenControlsService>();
    if (!service || service->controlCount() == 0 || !service->shown()) return;
    service->ForEachControl([&](const OnScreenControl& control) {
        const OnScreenControl* c = &control;
        const Rect& r = c->area;
        const ImVec2 centre{r.x + r.width * 0.5f, screenHeight - (r.y + r.height * 0.5f)};
        const bool held = c->fingerId() >= 0;
        if (auto* stick = dynamic_cast<const OnScreenStick*>(c)) {
            list.AddCircleFilled(centre, stick->radius, IM_COL32(0, 0, 0, 50));
            list.AddCircle(centre, stick->radius, IM_COL32(255, 255, 255, 110), 0, 3);
            const Vector2 v = stick->value();
            // The stick's y points up and the screen's down, hence the minus. A full deflection
            // puts the knob's centre on the ring.
            list.AddCircleFilled({centre.x + v.x * stick->radius, centre.y - v.y * stick->radius}, stick->radius * 0.4f,
                                 IM_COL32(255, 255, 255, held ? 170 : 100));
        } else if (auto* button = dynamic_cast<const OnScreenButton*>(c)) {
            const bool on = button->held();  // a toggle stays lit between its taps
            const float radius = std::min(r.width, r.height) * 0.5f;
            list.AddCircleFilled(centre, radius, IM_COL32(20, 16, 24, on ? 190 : 120));
            list.AddCircle(centre, radius, IM_COL32(235, 225, 210, on ? 230 : 150), 0, on ? 4.0f : 2.5f);
            // Leaves the lambda for this control only; the walk goes on with the next.
            if (button->label.empty()) return;
            // The label fills about two thirds of the button, whatever its length.
            ImFont* font = ImGui::GetFont();
            const char* begin = button->label.data();
            const char* end = begin + button->label.size();
            const ImVec2 unit = font->CalcTextSizeA(kFontPixels, FLT_MAX, 0, begin, end);
            // Measured at 32 pixels, then scaled to 1.5 radii wide but at most 0.6 radius high. At
            // radius 40, a label measuring 120 gets size 16, while one measuring 20 would get 96
            // and is held to 24. The max avoids dividing by zero.
            const float size = std::min(kFontPixels * radius * 1.5f / std::max(unit.x, 1.0f), radius * 0.6f);
            const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, begin, end);
            list.AddText(font, size, {centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f},
                         IM_COL32(235, 225, 210, on ? 255 : 200), begin, end);
        }
        // The look pad lies under half the screen and shows nothing: the view turning is its sign.
    });
}

}  // namespace

UiPainter::~UiPainter() {
    // Without a successful Init there is nothing to tear down, as a failed one destroys its own
    // context. The backend goes first because its state lives in the context.
    if (!ready_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

// Needs a current OpenGL 3.3 context. On failure it fills `error` and leaves the painter unready,
// so Draw stays a no-op.
bool UiPainter::Init(std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its settings and log files into the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    for (const char* path :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        std::error_code ec;
        // Checked first because ImGui asserts on a font file it cannot open; the error_code form
        // of exists doesn't throw. The first font that loads ends the search.
        if (std::filesystem::exists(path, ec) && io.Fonts->AddFontFromFileTTF(path, kFontPixels)) break;
    }
    // On systems without these fonts, ImGui's built-in one is used so text still appears.
    if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the GUI could not set up its GL objects";
        ImGui::DestroyContext();
        return false;
    }
    ready_ = true;
    return true;
}

void UiPainter::Draw(Runtime& runtime, int width, int height, float seconds) {
    if (!ready_) return;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui requires a positive time step, so a paused or repeated frame passing 0 is raised to a
    // tenth of a millisecond.
    io.DeltaTime = std::max(seconds, 1e-4f);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // The background list needs no ImGui window and is valid only between NewFrame and Render.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();

    UiService& ui = UiService::Of(runtime);
    // The size has to be set before Layout, so the rectangles fit the screen being drawn.
    ui.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    ui.Layout();
    const DeviceInput& devices = runtime.devices();
    const Painter paint{list, static_cast<float>(height), ui, devices.mousePosition(), !devices.cursorLocked()};
    // Nodes are painted in list order, later ones over earlier ones. Within a node the image comes
    // first and the text last, so a label stays readable on its button.
    for (const UiNode& node : ui.nodes()) {
        const GameObject& o = *node.object;
        // Kept for the button below: a disabled image counts as none, and the button then fills
        // its own background.
        const auto* image = o.GetComponent<engine::Image>();
        if (image && image->enabled()) paint.Image(*image, node.rect);
        if (const auto* b = o.GetComponent<engine::Button>(); b && b->enabled())
            paint.Button(*b, node.rect, image && image->enabled());
        if (const auto* s = o.GetComponent<engine::Slider>(); s && s->enabled()) paint.Slider(*s, node.rect);
        if (const auto* s = o.GetComponent<engine::Scrollbar>(); s && s->enabled()) paint.Scrollbar(*s, node.rect);
        if (const auto* t = o.GetComponent<engine::Text>(); t && t->enabled()) paint.Text(*t, node.rect, node.scale);
    }
    // Added after the UI, so touch controls lie over it.
    PaintOnScreenControls(runtime, list, static_cast<float>(height));

    // Render closes the frame and completes the draw data, so it must come before GetDrawData.
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
