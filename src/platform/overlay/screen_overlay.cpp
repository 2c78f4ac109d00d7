/*
 * Builds two UI canvases in code and updates them each frame from the ad service, the runtime's
 * background load and the UI selection. OnRender makes sure both canvases exist, then runs the
 * three Follow steps, which each poll their source, show or hide their part and return early when
 * there is nothing to display. The parts are held in Refs that are tested before use. The last
 * number written to each label is remembered, so text is formatted only when it changes.
 */
#include "platform/overlay/screen_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_load_operation.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_service.h"

namespace engine {

namespace {

constexpr Color kIvory{0.95f, 0.9f, 0.8f, 1};
constexpr Color kGold{0.98f, 0.78f, 0.25f, 1};
constexpr float kFramePad = 4;    // pixels between a selected control and its frame
constexpr float kFrameWidth = 3;  // pixels of the frame's edges

// Equal anchors make `size` the actual size; anchors set apart stretch the rectangle with its
// parent and `size` is added to that. The loading fill uses {-8, -8} between opposite corners, so
// in a 640 by 44 bar it is 632 by 36, 4 units in from each side.
RectTransform* Place(GameObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                     Vector2 size) {
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Image* Paint(GameObject& o, Color color, bool takesPointer) {
    auto* image = o.AddComponent<Image>();
    image->color = color;
    image->raycastTarget = takesPointer;
    return image;
}

Text* Write(GameObject& o, const char* text, int size, Color color) {
    auto* t = o.AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

// Runs every frame for each part, so it calls SetActive only on a real change; a null object is
// ignored.
void Show(GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

ScreenOverlay& ScreenOverlay::Of(Runtime& runtime) { return runtime.GetOrAddService<ScreenOverlay>(); }

void ScreenOverlay::Build() {
    Runtime& rt = runtime_;
    GameObject* root = rt.CreateObject("ScreenOverlay");
    // One above the selection canvas (30001 against 30000), so the ad cover and the loading bar
    // are drawn over the selection frame.
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder + 1;
    root_ = root;

    GameObject* cover = rt.CreateObject("AdCover", &root->transform());
    Place(*cover, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Paint(*cover, Color{0.02f, 0.02f, 0.03f, 0.94f}, true);
    GameObject* title = rt.CreateObject("Title", &cover->transform());
    Place(*title, {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {0, 70});
    Write(*title, "ADVERTISEMENT", 44, kIvory);
    GameObject* countdown = rt.CreateObject("Countdown", &cover->transform());
    Place(*countdown, {0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, -10}, {0, 50});
    adCountdown_ = Write(*countdown, "", 28, kGold);
    cover->SetActive(false);
    adCover_ = cover;

    GameObject* bar = rt.CreateObject("LoadingBar", &root->transform());
    Place(*bar, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 36}, {640, 44});
    Paint(*bar, Color{0.05f, 0.04f, 0.06f, 0.85f}, false);
    GameObject* fill = rt.CreateObject("Fill", &bar->transform());
    Place(*fill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-8, -8});
    loadingFill_ = Paint(*fill, Color{0.75f, 0.22f, 0.16f, 1}, false);
    GameObject* label = rt.CreateObject("Label", &bar->transform());
    Place(*label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    loadingLabel_ = Write(*label, "", 22, kIvory);
    bar->SetActive(false);
    loadingBar_ = bar;
    rt.KeepAcrossLoads(*root);

    // In pixels, so the frame can be put exactly round a laid-out rectangle.
    GameObject* selection = rt.CreateObject("SelectionOverlay");
    auto* canvas = selection->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->scaleWithScreenSize = false;
    selectionRoot_ = selection;
    GameObject* frame = rt.CreateObject("Frame", &selection->transform());
    // Anchors and pivot at zero measure the frame from the bottom left corner, which lets
    // FollowSelection write a rectangle's x and y straight into it.
    selectionPlace_ = Place(*frame, {0, 0}, {0, 0}, {0, 0}, {}, {});
    // The frame lies over the selected control, so neither its tint nor its edges take the
    // pointer; otherwise they would block clicks on that control.
    Paint(*frame, Color{kGold.r, kGold.g, kGold.b, 0.14f}, false);
    struct Edge {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, size;
    };
    // Each edge stretches along one side of the frame and is kFrameWidth thick across it. Its
    // pivot sits on that side, so the strip grows inwards, and all four follow when the frame is
    // resized.
    const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, kFrameWidth}},
                          {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kFrameWidth}},
                          {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {kFrameWidth, 0}},
                          {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {kFrameWidth, 0}}};
    for (const Edge& e : edges) {
        GameObject* edge = rt.CreateObject(e.name, &frame->transform());
        Place(*edge, e.anchorMin, e.anchorMax, e.pivot, {}, e.size);
        Paint(*edge, kGold, false);
    }
    frame->SetActive(false);
    selectionFrame_ = frame;
    rt.KeepAcrossLoads(*selection);
}

void ScreenOverlay::OnRender() {
    // Build creates both canvases, so if just one is left it is destroyed first; otherwise the
    // rebuild would leave a second copy of it.
    if (!root_ || !selectionRoot_) {
        if (root_) runtime_.Destroy(root_.get());
        if (selectionRoot_) runtime_.Destroy(selectionRoot_.get());
        Build();
    }
    FollowAd();
    FollowLoad();
    FollowSelection();
}

void ScreenOverlay::FollowAd() {
    const auto* ads = runtime_.GetService<AdMediation>();
    const bool playing = ads && ads->adPlaying();
    Show(adCover_.get(), playing);
    if (!playing || !adCountdown_) return;
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time has run out; a
    // negative remainder counts as 0.
    const int seconds = static_cast<int>(std::ceil(std::max(ads->adSecondsLeft(), 0.0f)));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Back to the crypt in %d", seconds);
    adCountdown_->text.assign(buffer);
}

void ScreenOverlay::FollowLoad() {
    const SceneLoadOperation* load = runtime_.backgroundLoad();
    Show(loadingBar_.get(), load != nullptr);
    if (!load || !loadingFill_ || !loadingLabel_) return;
    // Loaded is 0.9: the bar is full there, while the scene waits to be switched in.
    const float filled = std::clamp(load->progress() / 0.9f, 0.0f, 1.0f);
    loadingFill_->SetFillAmount(filled);
    const bool waiting = load->progress() >= 0.9f && !load->allowSceneActivation();
    // 101 lies outside the 0 to 100 that rounding can give, so going from "LOADING 100%" to
    // "READY" still counts as a change. A load at 0.45 fills half the bar and reads 50.
    const int percent = waiting ? 101 : static_cast<int>(std::lround(filled * 100));
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    char buffer[32];
    if (waiting)
        std::snprintf(buffer, sizeof buffer, "READY");
    else
        std::snprintf(buffer, sizeof buffer, "LOADING %d%%", percent);
    loadingLabel_->text.assign(buffer);
}

void ScreenOverlay::FollowSelection() {
    GameObject* selected = UiService::Of(runtime_).selected();
    // Null when nothing is selected, when the selected object is inactive in the hierarchy, or
    // when the UI has no rectangle for it; each case hides the frame.
    const Rect* r = selected && selected->activeInHierarchy() ? UiService::Of(runtime_).RectOf(*selected) : nullptr;
    Show(selectionFrame_.get(), r != nullptr);
    if (!r || !selectionPlace_) return;
    // Padding goes on both sides, hence once off the position and twice onto the size: a 200 by 40
    // control at (100, 50) gets a 208 by 48 frame at (96, 46).
    selectionPlace_->anchoredPosition = {r->x - kFramePad, r->y - kFramePad};
    selectionPlace_->sizeDelta = {r->width + 2 * kFramePad, r->height + 2 * kFramePad};
}

}  // namespace engine
