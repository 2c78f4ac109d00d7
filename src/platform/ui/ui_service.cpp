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
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"

namespace engine {

UiService& UiService::Of(Runtime& runtime) { return runtime.GetOrAddService<UiService>(); }

void UiService::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvases_.push_back(&canvas);
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UiService::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiService::Layout() {
    nodes_.clear();
    LayOutWorldCanvases();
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
        if (at.z < camera->nearClipPlane() || at.z > camera->farClipPlane()) continue;
        const float scale = pixelsPerMetre / at.z * std::abs(t.lossyScale().x);
        const auto* rt = canvas->gameObject().GetComponent<RectTransform>();
        const Vector2 size = rt ? rt->sizeDelta : Vector2{100, 100};
        const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
        const float w = size.x * scale, h = size.y * scale;
        const Rect rect{at.x - w * pivot.x, at.y - h * pivot.y, w, h};
        if (rect.xMax() < 0 || rect.x > width || rect.yMax() < 0 || rect.y > height) continue;
        placed_.push_back({at.z, i, canvas, rect, scale});
    }
    // Farthest first, so the nearer bar is drawn over the one behind it.
    std::sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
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
    const Transform& t = object.transform();
    for (int i = 0, n = t.childCount(); i < n; ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.activeInHierarchy()) LayOut(child, rect, scale, depth + 1);
    }
}

const Rect* UiService::RectOf(const GameObject& object) const {
    for (const UiNode& node : nodes_)
        if (node.object == &object) return &node.rect;
    return nullptr;
}

namespace {

Component* ControlOn(GameObject& o) {
    if (auto* b = o.GetComponent<Button>(); b && b->enabled()) return b;
    if (auto* s = o.GetComponent<Slider>(); s && s->enabled()) return s;
    if (auto* s = o.GetComponent<Scrollbar>(); s && s->enabled()) return s;
    return nullptr;
}

Component* Usable(Component* control) {
    auto* b = dynamic_cast<Button*>(control);
    return b && !b->interactable ? nullptr : control;
}

}  // namespace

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
        if (node.object == &from || node.world) continue;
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

void UiService::Drag(Component& control, Vector2 point) {
    const Rect* r = RectOf(control.gameObject());
    if (!r || r->width <= 0 || r->height <= 0) return;
    if (auto* s = dynamic_cast<Slider*>(&control)) {
        const float t = Mathf::Clamp01((point.x - r->x) / r->width);
        s->SetValue(s->minValue() + (s->maxValue() - s->minValue()) * t);
    } else if (auto* bar = dynamic_cast<Scrollbar*>(&control)) {
        const bool vertical = r->height > r->width;
        bar->SetValue(vertical ? Mathf::Clamp01((point.y - r->y) / r->height)
                               : Mathf::Clamp01((point.x - r->x) / r->width));
    }
}

void UiService::OnFrameBegin() {
    Layout();
    Route();
}

void UiService::Route() {
    const DeviceInput& input = runtime_.devices();
    // A locked cursor holds the mouse back (it turns the view); fingers still tap the
    // screen's buttons, as the pause button is tapped mid-level on a phone.
    const bool mouse = !input.cursorLocked();
    // The pointer of this frame: the mouse, or the finger that pressed first on the UI. A
    // finger that lands beside every control (a thumb on the move stick) is not the UI's,
    // so another finger can still tap a button.
    Vector2 point = input.mousePosition();
    bool down = mouse && input.GetMouseButtonDown(0), held = mouse && input.GetMouseButton(0),
         up = mouse && input.GetMouseButtonUp(0);
    if (!down && !held && !up) {
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch& t = input.GetTouch(i);
            if (fingerDown_ && t.fingerId != finger_) continue;
            if (!fingerDown_ && t.phase != TouchPhase::Began) continue;
            if (bool overUi = false; !fingerDown_ && !ControlAt(t.position, overUi) && !overUi) continue;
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
