#pragma once
// Lays out every shown canvas and routes the pointer to the screen-space controls.
//
// Each frame, right after the touch-controls layer took in the frame's input, the
// service lays the canvases out for the current screen size (in hierarchy order, hidden
// objects left out) and routes the pointer: the mouse's left button, or the first
// finger when no button is held. The pointer goes to the topmost control or Image under
// it (an Image passes it up to a control on its object or a parent, so a panel keeps
// clicks from the controls beneath it). A press and a release on the same shown,
// interactable Button clicks it; a press on a Slider or Scrollbar moves it to the
// pointer and drags it while held. The front end draws the same layout after the frame.
//
// World-space canvases come first in the layout (so they are drawn beneath the screen's
// UI), farthest from the main camera first, each placed where the camera sees its
// object; the pointer never reaches them.
//
// While the cursor is locked (mouse look) the pointer is the player's aim, not a UI
// pointer, and nothing is routed.
//
// One pointer owner at a time. A press that lands on a control or a pointer-taking
// panel is the UI's: the game never sees it, neither going down nor coming up. While a
// layer that holds the pointer is shown (a popup, a UiLayer such as an end screen) every
// press is the UI's, the cursor is free and the view's axes rest (DeviceInput). When the
// last such layer goes, the view takes the mouse back on the next click in the 3D view,
// and that click does not fire.
//
// Keys follow the top of the UI: the navigation moves only among the controls of the
// topmost shown layer, and Escape (the pad's B, the phone's back) is one step back: it
// clicks that layer's way back (UiLayer::cancelButton) or hides its popup.

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/service.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace engine {

class Button;
class Canvas;
class Component;
class GameObject;
class Runtime;

// One shown object of a canvas, as laid out for this frame.
struct UiNode {
    GameObject* object = nullptr;
    Rect rect;           // screen pixels, origin bottom-left
    float scale = 1;     // pixels per canvas unit
    int depth = 0;       // 0 for the canvas itself
    bool world = false;  // under a world-space canvas
};

class UiService final : public Service {
public:
    explicit UiService(Runtime& runtime) : runtime_(runtime) {}
    // The runtime's UI service, added on first use.
    static UiService& Of(Runtime& runtime);

    // --- the screen --------------------------------------------------------------------------
    // Pixels of the screen the canvases cover; headless runs keep 1280 x 720.
    Vector2 screenSize() const { return screen_; }
    void SetScreenSize(Vector2 size) { screen_ = size; }

    // --- layout ------------------------------------------------------------------------------
    // Lays every canvas out again; the nodes stay valid until the next layout.
    void Layout();
    const std::vector<UiNode>& nodes() const { return nodes_; }
    // How many of the nodes, from the first, belong to world-space canvases.
    size_t worldNodeCount() const { return worldNodes_; }
    // The laid-out rectangle of a shown object under a canvas, null when it has none.
    const Rect* RectOf(const GameObject& object) const;

    // --- pointer -----------------------------------------------------------------------------
    // The pointer is over a shown control (a Button, Slider or Scrollbar) or a panel
    // that takes the pointer, so a click there is the UI's and not the game's.
    bool pointerOverControl() const { return overControl_; }
    // The control being pressed or dragged, if any.
    Component* pressed() const { return pressed_.get(); }
    // A shown layer holds the pointer: the game has no pointer, no mouse look.
    bool holdsPointer() const { return holdsPointer_; }

    // --- layers: popups and UiLayer panels, as laid out this frame -------------------------
    // The layer drawn last, which has the keys; null when none is shown.
    GameObject* topLayer() const { return layers_.empty() ? nullptr : layers_.back().object; }
    // Where the keyboard and pad focus may be: `current` while it is shown and under the
    // top layer (anywhere, with no layer shown); else the top layer's first usable
    // control; else, with no layer shown, `fallback` when shown; else null.
    GameObject* Focus(GameObject* current, GameObject* fallback) const;

    // --- keys and pads -----------------------------------------------------------------------
    // The object the UI navigation module has selected (the front end highlights it), or null.
    GameObject* selected() const { return selected_.get(); }
    void SetSelected(GameObject* object);
    // The nearest shown, usable control from `from` in `direction` (screen axes, y up)
    // as laid out now, or null: where key and pad navigation goes when the selection
    // has no handler of its own for a move.
    GameObject* Neighbour(const GameObject& from, Vector2 direction) const;

    void OnFrameBegin() override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    void LayOut(GameObject& object, const Rect& parent, float scale, int depth);
    void LayOutWorldCanvases();
    // The control that takes a pointer at `point`; null when none does. `overUi` says
    // whether a control or a pointer-taking image is there.
    Component* ControlAt(Vector2 point, bool& overUi) const;
    void Route();
    void StepBack();
    void Drag(Component& control, Vector2 point);
    bool Focusable(const GameObject& object) const;
    // The click of the button's canvas, on the canvas's own speaker.
    static void PlayClick(const Button& button);

    Runtime& runtime_;
    Vector2 screen_{1280, 720};
    std::vector<Canvas*> canvases_;  // sorted by sortingOrder, then enabling order
    std::vector<UiNode> nodes_;
    size_t worldNodes_ = 0;
    // The world-space canvases in view this frame; kept between frames for its room.
    struct Placed {
        float distance;
        size_t order;
        Canvas* canvas;
        Rect rect;
        float scale;
    };
    std::vector<Placed> placed_;
    struct Layer {
        GameObject* object;
        Component* popup;  // the Popup on it, if any
        Component* layer;  // the UiLayer on it, if any
    };
    std::vector<Layer> layers_;  // shown layers, in drawing order
    bool holdsPointer_ = false;
    bool inWorld_ = false;  // laying out the world's canvases
    Ref<Component> pressed_;
    Ref<GameObject> selected_;
    bool fingerDown_ = false;  // the pointer is a finger, not the mouse
    int finger_ = -1;
    bool overControl_ = false;
};

}  // namespace engine
