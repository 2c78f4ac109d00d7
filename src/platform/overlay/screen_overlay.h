#pragma once
// What the windowed game draws over every scene, as UI objects of its own kept across
// scene loads (so the UI painter draws them like any canvas and tests can read them):
//
// - a playing ad: a cover over the whole screen with "ADVERTISEMENT" and a countdown of
//   the seconds left (AdMediation::adPlaying / adSecondsLeft); the cover takes the
//   pointer, so nothing beneath it is clicked while the ad plays;
// - a background scene load: a bar along the bottom, filling to the load's 0.9 hold,
//   "LOADING n%" and then "READY" while the load waits to be switched in;
// - the UI navigation's selection (UiService::selected): a frame around the selected
//   control's rectangle.
//
// The front end adds it (`ScreenOverlay::Of`); headless runs never do, so their scenes
// hold nothing extra. It follows the runtime after the GUI pass of every frame and
// allocates nothing in steady frames (a label changes only when its number does).

#include "platform/core/ref.h"
#include "platform/core/service.h"

namespace engine {

class GameObject;
class Image;
class RectTransform;
class Runtime;
class Text;

class ScreenOverlay final : public Service {
public:
    explicit ScreenOverlay(Runtime& runtime) : runtime_(runtime) {}
    static ScreenOverlay& Of(Runtime& runtime);

    // Above every scene canvas; the selection frame sits just below the cover.
    static constexpr int kSortingOrder = 30000;

    // The parts, for tests (null until the first frame built them).
    GameObject* adCover() const { return adCover_.get(); }
    Text* adCountdown() const { return adCountdown_.get(); }
    GameObject* loadingBar() const { return loadingBar_.get(); }
    Image* loadingFill() const { return loadingFill_.get(); }
    Text* loadingLabel() const { return loadingLabel_.get(); }
    GameObject* selectionFrame() const { return selectionFrame_.get(); }

    void OnRender() override;

private:
    void Build();
    void FollowAd();
    void FollowLoad();
    void FollowSelection();

    Runtime& runtime_;
    Ref<GameObject> root_;
    Ref<GameObject> selectionRoot_;
    Ref<GameObject> adCover_;
    Ref<Text> adCountdown_;
    Ref<GameObject> loadingBar_;
    Ref<Image> loadingFill_;
    Ref<Text> loadingLabel_;
    Ref<GameObject> selectionFrame_;
    Ref<RectTransform> selectionPlace_;
    int shownSeconds_ = -1;
    int shownPercent_ = -1;
};

}  // namespace engine
