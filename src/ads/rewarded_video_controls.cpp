/*
 * Holds the shared work behind the rewarded-video components: event logging, the special-gun
 * counters and the controls of the special view. Start loads the counters into the owner's array
 * and keeps its address, which from then on marks the counters as read. Enable and Disable both
 * depend on that mark, one to subscribe again and the other to write the counters back. The free
 * functions keep no state and accept a null screen where they take one.
 */
#include "ads/rewarded_video_controls.h"

#include <string>

#include "game/save_keys.h"
#include "platform/core/component.h"
#include "platform/core/runtime.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/text.h"
#include "shell/vehicle_select.h"

namespace {

// The position here ties counts[i] to its saved key. Loading and storing both go through this
// table, so reordering it would hand values already saved to a different counter.
const SaveKey* const kCounterKeys[4] = {&SaveKeys::Weap1, &SaveKeys::Weap2, &SaveKeys::Weap3, &SaveKeys::Weap4};

}  // namespace

void RewardedVideoControls::Start(engine::Component& owner, VehicleSelect* screen, int (&counts)[4]) {
    ShowUnlockedSpecialState(screen);
    LoadSpecialCounters(owner.runtime(), counts);
    // Set only after the load, so a non-null pointer means the array holds stored values. The
    // array belongs to the caller and must stay alive until the last Disable, which reads it
    // through this pointer.
    counts_ = &counts;
    ShowUnlockedSpecialState(screen);
    owner.log().Info("Weap1 " + std::to_string(counts[0]) + " Weap2 " + std::to_string(counts[1]) + " Weap3 " +
                         std::to_string(counts[2]) + " Weap4 " + std::to_string(counts[3]),
                     &owner.gameObject());
    Listen(owner.runtime());
}

// An enable that comes before the start does nothing here, since Start subscribes by itself. After
// a disable, this puts the handlers back without reading the counters again.
void RewardedVideoControls::Enable(engine::Component& owner) {
    if (owner.started() && counts_) Listen(owner.runtime());
}

// With no counters read there is nothing to write, so the stored values stay as they are.
void RewardedVideoControls::Disable(engine::Component& owner) {
    listeners_.RemoveAll();
    if (counts_) StoreSpecialCounters(owner.runtime(), *counts_);
}

void RewardedVideoControls::Listen(engine::Runtime& runtime) {
    // Start and Enable can both end up here; returning while handlers are present keeps one event
    // from being logged twice.
    if (!listeners_.empty()) return;
    engine::AdMediation& ads = engine::AdMediation::Of(runtime);
    engine::Runtime* rt = &runtime;
    engine::Log* out = &runtime.log();
    // Copied into a local so the reward handler captures the value and not this object.
    const bool restores = rewardRestoresTimeScale_;
    using engine::AdError;
    using engine::AdPlacement;
    using Id = std::string;
    AdListeners& on = listeners_;
    on.On(ads.rewardedAvailabilityChanged, [out](bool available) {
        out->Info(std::string("Rewarded video available: ") + (available ? "true" : "false"));
    });
    on.On(ads.rewardedOpened, [out] { out->Info("Rewarded video opened"); });
    on.On(ads.rewardedStarted, [out] { out->Info("Rewarded video started"); });
    on.On(ads.rewardedEnded, [out] { out->Info("Rewarded video ended"); });
    on.On(ads.rewardedClosed, [out] { out->Info("Rewarded video closed"); });
    // The time scale is set from the reward event, not from the closed event, so a video closed
    // without a reward leaves the scale unchanged here.
    on.On(ads.rewardedRewarded, [rt, out, restores](AdPlacement p) {
        out->Info("Rewarded video rewarded: " + p.rewardName + " " + std::to_string(p.rewardAmount));
        if (restores) rt->time().SetTimeScale(1);
    });
    on.On(ads.rewardedShowFailed, [out](AdError e) { out->Info("Rewarded video show failed, " + e.Text()); });
    on.On(ads.rewardedClicked, [out](AdPlacement p) { out->Info("Rewarded video clicked: " + p.rewardName); });
    on.On(ads.singleRewardedLoaded, [out](Id id) { out->Info("Single rewarded video loaded: " + id); });
    on.On(ads.singleRewardedOpened, [out](Id id) { out->Info("Single rewarded video opened: " + id); });
    on.On(ads.singleRewardedRewarded, [out](Id id) { out->Info("Single rewarded video rewarded: " + id); });
    on.On(ads.singleRewardedClosed, [out](Id id) { out->Info("Single rewarded video closed: " + id); });
    on.On(ads.singleRewardedClicked, [out](Id id) { out->Info("Single rewarded video clicked: " + id); });
    on.On(ads.singleRewardedShowFailed,
          [out](Id id, AdError e) { out->Info("Single rewarded video show failed: " + id + ", " + e.Text()); });
    on.On(ads.singleRewardedLoadFailed,
          [out](Id id, AdError e) { out->Info("Single rewarded video load failed: " + id + ", " + e.Text()); });
}

// Each control is checked by itself, so a screen that lacks one of them still has the others
// switched.
void ShowUnlockedSpecialState(VehicleSelect* screen) {
    if (!screen) return;
    if (auto* o = screen->SplLock.get()) o->SetActive(false);
    if (auto* o = screen->SplBuyBtn.get()) o->SetActive(false);
    if (auto* o = screen->SplNextButton.get()) o->SetActive(true);
}

// With any other gun on show, both the label and the lock are left alone. A count of 3 gives "(3 /
// 4)" with the lock showing; a count of 4 gives "(4 / 4)" and hides it.
void ShowGun14Progress(VehicleSelect* screen, engine::Text* label, int count) {
    if (!screen || screen->ID != VehicleSelect::kFirstSpecialGun) return;
    if (label) label->text = "(" + std::to_string(count) + " / 4)";
    if (auto* lock = screen->SplLock.get()) lock->SetActive(count != 4);
}

void HideSpecialNext(VehicleSelect* screen) {
    if (screen)
        if (auto* next = screen->SplNextButton.get()) next->SetActive(false);
}

void ShowSpecialVideoButton(VehicleSelect* screen) {
    if (screen)
        if (auto* buy = screen->SplBuyBtn.get()) buy->SetActive(true);
}

// Missing keys are created before anything is read, and existing values are kept. If only the
// first key is stored, with 2, the other three are written as 0 and counts becomes 2, 0, 0, 0.
void LoadSpecialCounters(engine::Runtime& runtime, int (&counts)[4]) {
    engine::PrefsStore& prefs = runtime.prefs();
    for (const SaveKey* key : kCounterKeys)
        if (!prefs.HasKey(key->name)) prefs.SetInt(key->name, 0);
    prefs.Flush();
    for (int i = 0; i < 4; ++i) counts[i] = prefs.GetInt(kCounterKeys[i]->name);
}

void StoreSpecialCounters(engine::Runtime& runtime, const int (&counts)[4]) {
    engine::PrefsStore& prefs = runtime.prefs();
    for (int i = 0; i < 4; ++i) prefs.SetInt(kCounterKeys[i]->name, counts[i]);
    prefs.Flush();
}
