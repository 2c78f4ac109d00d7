#include "platform/ui/ui_service.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/popup.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layer.h"

namespace engine {

UiService& UiService::Of(Runtime& runtime) { return runtime.GetOrAddService<UiService>(); }

void UiService::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvases_.push_back(&canvas);
    // The sort is stable, so canvases of equal sortingOrder stay in the order they were added:
    // with orders 0 and 5 present, a new 0 lands between them.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UiService::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiService::Layout() {
    nodes_.clear();
    layers_.clear();
    inWorld_ = true;
    LayOutWorldCanvases();
    inWorld_ = false;
    worldNodes_ = nodes_.size();
    for (UiNode& node : nodes_) node.world = true;
    const Rect screen{0, 0, screen_.x, screen_.y};
    for (Canvas* canvas : canvases_) {
        GameObject& root = canvas->gameObject();
        if (canvas->renderMode != RenderMode::ScreenSpaceOverlay || !root.activeInHierarchy()) continue;
        LayOut(root, screen, canvas->ScaleFactor(screen_), 0);
    }
}

void UiService::LayOutWorldCanvases() {
    placed_.clear();
    const auto inWorld = [](const Canvas* c) {
        return c->renderMode == RenderMode::WorldSpace && c->gameObject().activeInHierarchy();
    };
    // Without a world-space canvas to show, the camera is not looked up at all.
    if (std::none_of(canvases_.begin(), canvases_.end(), inWorld)) return;
    const Camera* camera = Camera::Main(runtime_);
    if (!camera) return;
    const float width = static_cast<float>(camera->pixelWidth()), height = static_cast<float>(camera->pixelHeight());
    // Pixels a metre covers one metre in front of the camera; it shrinks with distance.
    const float pixelsPerMetre = height / (2 * std::tan(camera->fieldOfView() * Mathf::Deg2Rad * 0.5f));
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* canvas = canvases_[i];
        if (!inWorld(canvas)) continue;
        const Transform& t = canvas->gameObject().transform();
        const Vector3 at = camera->WorldToScreenPoint(t.position());
        // Dropping depths outside the clip range also keeps canvases behind the camera away from
        // the division by at.z below.
        if (at.z < camera->nearClipPlane() || at.z > camera->farClipPlane()) continue;
        // With a 60 degree view 720 pixels high, a metre covers about 624 pixels at distance 1. A
        // canvas scaled by 0.01 and 10 metres away then gets about 0.62 pixels per unit, so 100
        // units span about 62 pixels.
        const float scale = pixelsPerMetre / at.z * std::abs(t.lossyScale().x);
        const auto* rt = canvas->gameObject().GetComponent<RectTransform>();
        const Vector2 size = rt ? rt->sizeDelta : Vector2{100, 100};
        const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
        const float w = size.x * scale, h = size.y * scale;
        // The pivot is the point of the rectangle that sits on the object: with at.x 400, w 62 and
        // pivot.x 0.5, the left edge is at 369.
        const Rect rect{at.x - w * pivot.x, at.y - h * pivot.y, w, h};
        if (rect.xMax() < 0 || rect.x > width || rect.yMax() < 0 || rect.y > height) continue;
        placed_.push_back({at.z, i, canvas, rect, scale});
    }
    // Farthest first, so the nearer bar is drawn over the one behind it.
    std::sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
        // std::sort does not keep equal elements in order, so the index in canvases_ settles equal
        // distances and the drawing order does not flicker between frames.
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const Placed& p : placed_) LayOut(p.canvas->gameObject(), p.rect, p.scale, 0);
}

void UiService::LayOut(GameObject& object, const Rect& parent, float scale, int depth) {
    Rect rect = parent;
    if (depth > 0) {
        if (auto* rt = object.GetComponent<RectTransform>()) {
            rect = rt->Place(parent, scale);
        } else {
            // A plain transform keeps its parent's rectangle, moved by its local position.
            const Vector3 p = object.transform().localPosition();
            rect.x += p.x * scale;
            rect.y += p.y * scale;
        }
    }
    if (auto* rt = object.GetComponent<RectTransform>()) rt->SetLaidOutRect(rect);
    nodes_.push_back({&object, rect, scale, depth});
    // A popup on its way out no longer has the keys; a layer under a world canvas never does.
    auto* popup = object.GetComponent<Popup>();
    if (popup && !popup->isShown()) popup = nullptr;
    auto* layer = object.GetComponent<UiLayer>();
    if (layer && !layer->enabled()) layer = nullptr;
    if ((popup || layer) && !inWorld_) layers_.push_back({&object, popup, layer});
    const Transform& t = object.transform();
    for (int i = 0, n = t.childCount(); i < n; ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.activeInHierarchy()) LayOut(child, rect, scale, depth + 1);
    }
}

// The pointer returned points into nodes_, so the next Layout invalidates it. An object that was
// hidden or out of view at the last layout gives null.
const Rect* UiService::RectOf(const GameObject& object) const {
    for (const UiNode& node : nodes_)
        if (node.object == &object) return &node.rect;
    return nullptr;
}

namespace {

// When an object carries several controls, an enabled Button wins over a Slider, and a Slider over
// a Scrollbar. A disabled one is passed over, so the next kind can still answer.
Component* ControlOn(GameObject& o) {
    if (auto* b = o.GetComponent<Button>(); b && b->enabled()) return b;
    if (auto* s = o.GetComponent<Slider>(); s && s->enabled()) return s;
    if (auto* s = o.GetComponent<Scrollbar>(); s && s->enabled()) return s;
    return nullptr;
}

// Turns a Button that is not interactable into null and lets everything else through, null
// included.
Component* Usable(Component* control) {
    auto* b = dynamic_cast<Button*>(control);
    return b && !b->interactable ? nullptr : control;
}

}  // namespace

// There are three outcomes: a control to use, null with overUi set when a panel or a
// non-interactable Button absorbs the pointer, and null with overUi clear when the point is free
// for the game.
Component* UiService::ControlAt(Vector2 point, bool& overUi) const {
    overUi = false;
    // Later nodes are drawn on top, so the last one under the pointer takes it; the
    // world's canvases, first in the list, are never the pointer's.
    for (auto it = nodes_.rbegin(); it != nodes_.rend() - static_cast<std::ptrdiff_t>(worldNodes_); ++it) {
        if (!it->rect.Contains(point)) continue;
        GameObject& o = *it->object;
        if (Component* control = ControlOn(o)) {
            overUi = true;
            return Usable(control);
        }
        const auto* image = o.GetComponent<Image>();
        if (!image || !image->enabled() || !image->raycastTarget) continue;
        // A picture inside a control (its icon, its frame) is that control's.
        overUi = true;
        for (Transform* up = o.transform().parent(); up; up = up->parent())
            if (Component* control = ControlOn(up->gameObject())) return Usable(control);
        // A picture with no control above it still ends the search, which is how a plain panel
        // shields the controls beneath it.
        return nullptr;
    }
    return nullptr;
}

void UiService::SetSelected(GameObject* object) {
    if (selected_.get() != object) selected_ = object;
}

GameObject* UiService::Neighbour(const GameObject& from, Vector2 direction) const {
    const Rect* start = RectOf(from);
    if (!start || direction.sqrMagnitude() == 0) return nullptr;
    direction = direction.normalized();
    const Vector2 origin = start->center();
    GameObject* best = nullptr;
    float bestScore = 0;
    for (const UiNode& node : nodes_) {
        if (node.object == &from || node.world || !Focusable(*node.object)) continue;
        Component* control = Usable(ControlOn(*node.object));
        if (!control) continue;
        // Only what the pointer could reach: not a control under a popup's panel.
        bool overUi = false;
        if (ControlAt(node.rect.center(), overUi) != control) continue;
        const Vector2 d = node.rect.center() - origin;
        const float along = Vector2::Dot(d, direction);
        if (along <= 0) continue;
        // Straight ahead beats nearer but off to the side.
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        if (across > along * 2) continue;
        const float score = along + across * 2;
        if (!best || score < bestScore) {
            best = node.object;
            bestScore = score;
        }
    }
    return best;
}

bool UiService::Focusable(const GameObject& object) const {
    const GameObject* top = topLayer();
    if (!top) return true;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == top) return true;
    return false;
}

GameObject* UiService::Focus(GameObject* current, GameObject* fallback) const {
    if (current && current->activeInHierarchy() && Focusable(*current)) return current;
    if (topLayer()) {
        for (size_t i = worldNodes_; i < nodes_.size(); ++i) {
            GameObject* o = nodes_[i].object;
            if (Focusable(*o) && Usable(ControlOn(*o))) return o;
        }
        return nullptr;
    }
    return fallback && fallback->activeInHierarchy() ? fallback : nullptr;
}

void UiService::Drag(Component& control, Vector2 point) {
    const Rect* r = RectOf(control.gameObject());
    // An empty rectangle would make the divisions below divide by zero.
    if (!r || r->width <= 0 || r->height <= 0) return;
    if (auto* s = dynamic_cast<Slider*>(&control)) {
        // For a rectangle starting at x 100 and 200 wide, a pointer at 150 gives t 0.25, which is
        // 2.5 on a slider from 0 to 10. Past either end the value stays at the limit.
        const float t = Mathf::Clamp01((point.x - r->x) / r->width);
        s->SetValue(s->minValue() + (s->maxValue() - s->minValue()) * t);
    } else if (auto* bar = dynamic_cast<Scrollbar*>(&control)) {
        // The direction comes from the shape alone: taller than wide runs bottom to top, and a
        // square counts as horizontal.
        const bool vertical = r->height > r->width;
        bar->SetValue(vertical ? Mathf::Clamp01((point.y - r->y) / r->height)
                               : Mathf::Clamp01((point.x - r->x) / r->width));
    }
}

void UiService::OnFrameBegin() {
    Layout();
    holdsPointer_ = false;
    for (const Layer& l : layers_)
        holdsPointer_ = holdsPointer_ || !l.layer || static_cast<const UiLayer*>(l.layer)->holdsPointer;
    Route();
    StepBack();
}

namespace {

constexpr KeyCode kMouseButtons[] = {KeyCode::Mouse0, KeyCode::Mouse1, KeyCode::Mouse2, KeyCode::Mouse3,
                                     KeyCode::Mouse4, KeyCode::Mouse5, KeyCode::Mouse6};
// Escape is the desktop's back and the phone's back key; B is the pad's.
constexpr KeyCode kBackKeys[] = {KeyCode::Escape, JoystickButton(0, 1)};

}  // namespace

void UiService::StepBack() {
    DeviceInput& input = runtime_.devices();
    if (layers_.empty()) return;
    const Layer& top = layers_.back();
    auto* layer = static_cast<UiLayer*>(top.layer);
    Button* cancel = layer ? layer->cancel() : nullptr;
    // A page with no way back (the main menu) leaves the press to the game's own back.
    if (!top.popup && !cancel && !layer->holdsPointer) return;
    bool back = false;
    for (KeyCode key : kBackKeys) {
        if (input.DeviceKeyDown(key)) back = true;
        // Down, held or coming up: under a layer the press is the UI's, so the game
        // never sees the release of the press that opened it.
        if (input.DeviceKey(key) || input.DeviceKeyUp(key)) input.TakeForUi(key);
    }
    if (!back) return;
    if (cancel)
        cancel->Click();
    else if (top.popup)
        static_cast<Popup*>(top.popup)->Hide();
}

void UiService::Route() {
    DeviceInput& input = runtime_.devices();
    input.SetUiHoldsPointer(holdsPointer_);
    // Under a layer that holds the pointer every button is the UI's, even one held
    // since before it came up (firing when the level ended).
    if (holdsPointer_)
        for (KeyCode b : kMouseButtons)
            if (input.DeviceKey(b) || input.DeviceKeyUp(b)) input.TakeForUi(b);
    // A locked cursor holds the mouse back (it turns the view); fingers still tap the
    // screen's buttons, as the pause button is tapped mid-level on a phone.
    const bool mouse = !input.cursorLocked();
    // The pointer of this frame: the mouse, or the finger that pressed first on the UI. A
    // finger that lands beside every control (a thumb on the move stick) is not the UI's,
    // so another finger can still tap a button.
    Vector2 point = input.mousePosition();
    bool down = mouse && input.DeviceKeyDown(KeyCode::Mouse0), held = mouse && input.DeviceKey(KeyCode::Mouse0),
         up = mouse && input.DeviceKeyUp(KeyCode::Mouse0);
    const bool mousePressed = down || held || up;
    if (!down && !held && !up) {
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch& t = input.GetTouch(i);
            if (fingerDown_ && t.fingerId != finger_) continue;
            if (!fingerDown_ && t.phase != TouchPhase::Began) continue;
            if (bool overUi = false; !fingerDown_ && !holdsPointer_ && !ControlAt(t.position, overUi) && !overUi) {
                if (input.cursorLockWithheld()) input.GiveLockBack();  // a touch in the 3D view is the view's again
                continue;
            }
            point = t.position;
            down = t.phase == TouchPhase::Began;
            up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            held = !up;
            finger_ = t.fingerId;
            fingerDown_ = held;
            break;
        }
    }
    if (!mouse && !down && !held && !up) {
        pressed_ = nullptr;
        overControl_ = false;
        return;
    }
    bool overUi = false;
    Component* under = ControlAt(point, overUi);
    overControl_ = overUi;
    // A press on the UI is the UI's, every button of it; one in the 3D view while the
    // view waits for the mouse only gives the lock back.
    for (KeyCode b : kMouseButtons) {
        if (!mouse || !input.DeviceKeyDown(b)) continue;
        if (overUi || holdsPointer_) {
            input.TakeForUi(b);
        } else if (input.cursorLockWithheld()) {
            input.GiveLockBack();
            input.TakeForUi(b);
        }
    }
    if (down && !mousePressed) {
        if (overUi || holdsPointer_)
            input.TakeTouchForUi(finger_);
        else if (input.cursorLockWithheld())
            input.GiveLockBack();  // a touch in the 3D view is the view's again
    }
    if (down) {
        pressed_ = under;
        if (under && !dynamic_cast<Button*>(under)) Drag(*under, point);
    } else if (held && pressed_ && !dynamic_cast<Button*>(pressed_.get())) {
        Drag(*pressed_, point);
    }
    if (up) {
        if (auto* button = dynamic_cast<Button*>(pressed_.get()); button && under == button) {
            PlayClick(*button);
            button->Click();
        }
        pressed_ = nullptr;
    }
}

void UiService::PlayClick(const Button& button) {
    for (const Transform* t = &button.transform(); t; t = t->parent())
        if (const auto* canvas = t->gameObject().GetComponent<Canvas>()) {
            auto* speaker = canvas->clickSound ? t->gameObject().GetComponent<AudioSource>() : nullptr;
            if (speaker) speaker->PlayOneShot(canvas->clickSound);
            return;
        }
}

}  // namespace engine
