/*
 * Registers the rewarded-video log handlers with the ad service and takes them off again by the
 * ids it got back. Add and Remove are a pair tied together by position: the ids are stored in the
 * order of registration, and Remove walks the events in that same order. An empty id list means
 * nothing is registered, which makes a repeated call of either one harmless. The free functions
 * set the special view's buttons and move the four gun counters between the store and an array.
 */
#include "ads/rewarded_video_listeners.h"

#include <string>

#include "platform/core/runtime.h"
#include "platform/sdk/ad_mediation.h"
#include "shell/save_keys.h"
#include "shell/vehicle_select.h"

namespace {

std::string ErrorText(const engine::AdError& e) {
    return "code: " + std::to_string(e.code) + ", description: " + e.description;
}

// Entry i is the key for counts[i] in both the load and the store below, so the order must stay
// the same for old saves to reach the right gun.
const SaveKey* const kCounterKeys[4] = {&SaveKeys::Weap1, &SaveKeys::Weap2, &SaveKeys::Weap3, &SaveKeys::Weap4};

}  // namespace

void RewardedVideoListeners::Add(engine::Runtime& runtime, bool rewardRestoresTimeScale) {
    // A second Add would overwrite the stored ids, and the first set of handlers could then no
    // longer be removed.
    if (added()) return;
    engine::AdMediation& ads = engine::AdMediation::Of(runtime);
    // The handlers hold the runtime and log pointers by value and do not touch this object, so
    // both must stay alive until Remove.
    engine::Runtime* rt = &runtime;
    engine::Log* out = &runtime.log();
    using engine::AdError;
    using engine::AdPlacement;
    using Id = std::string;
    // A braced list is evaluated from left to right, so the ids land in the order written:
    // availability is 0, the reward event 5 and the single load failure 14. A handler added here
    // needs its RemoveListener at the same place in Remove.
    ids_ = {
        ads.rewardedAvailabilityChanged.AddListener(
            [out](bool on) { out->Info(std::string("Rewarded video available: ") + (on ? "true" : "false")); }),
        ads.rewardedOpened.AddListener([out] { out->Info("Rewarded video opened"); }),
        ads.rewardedStarted.AddListener([out] { out->Info("Rewarded video started"); }),
        ads.rewardedEnded.AddListener([out] { out->Info("Rewarded video ended"); }),
        ads.rewardedClosed.AddListener([out] { out->Info("Rewarded video closed"); }),
        ads.rewardedRewarded.AddListener([rt, out, rewardRestoresTimeScale](AdPlacement p) {
            out->Info("Rewarded video rewarded: " + p.rewardName + " " + std::to_string(p.rewardAmount));
            // Applies only if the caller asked for it in Add; otherwise a reward is just logged.
            if (rewardRestoresTimeScale) rt->time().SetTimeScale(1);
        }),
        ads.rewardedShowFailed.AddListener(
            [out](AdError e) { out->Info("Rewarded video show failed, " + ErrorText(e)); }),
        ads.rewardedClicked.AddListener([out](AdPlacement p) { out->Info("Rewarded video clicked: " + p.rewardName); }),
        ads.singleRewardedLoaded.AddListener([out](Id id) { out->Info("Single rewarded video loaded: " + id); }),
        ads.singleRewardedOpened.AddListener([out](Id id) { out->Info("Single rewarded video opened: " + id); }),
        ads.singleRewardedRewarded.AddListener([out](Id id) { out->Info("Single rewarded video rewarded: " + id); }),
        ads.singleRewardedClosed.AddListener([out](Id id) { out->Info("Single rewarded video closed: " + id); }),
        ads.singleRewardedClicked.AddListener([out](Id id) { out->Info("Single rewarded video clicked: " + id); }),
        ads.singleRewardedShowFailed.AddListener(
            [out](Id id, AdError e) { out->Info("Single rewarded video show failed: " + id + ", " + ErrorText(e)); }),
        ads.singleRewardedLoadFailed.AddListener(
            [out](Id id, AdError e) { out->Info("Single rewarded video load failed: " + id + ", " + ErrorText(e)); }),
    };
}

// Must be given the same runtime as Add, since the ids are looked up on that runtime's ad service.
void RewardedVideoListeners::Remove(engine::Runtime& runtime) {
    if (!added()) return;
    engine::AdMediation& ads = engine::AdMediation::Of(runtime);
    // Steps through the 15 ids in the order of Add. Swapping two lines here would pass an id to an
    // event that did not issue it.
    std::size_t i = 0;
    ads.rewardedAvailabilityChanged.RemoveListener(ids_[i++]);
    ads.rewardedOpened.RemoveListener(ids_[i++]);
    ads.rewardedStarted.RemoveListener(ids_[i++]);
    ads.rewardedEnded.RemoveListener(ids_[i++]);
    ads.rewardedClosed.RemoveListener(ids_[i++]);
    ads.rewardedRewarded.RemoveListener(ids_[i++]);
    ads.rewardedShowFailed.RemoveListener(ids_[i++]);
    ads.rewardedClicked.RemoveListener(ids_[i++]);
    ads.singleRewardedLoaded.RemoveListener(ids_[i++]);
    ads.singleRewardedOpened.RemoveListener(ids_[i++]);
    ads.singleRewardedRewarded.RemoveListener(ids_[i++]);
    ads.singleRewardedClosed.RemoveListener(ids_[i++]);
    ads.singleRewardedClicked.RemoveListener(ids_[i++]);
    ads.singleRewardedShowFailed.RemoveListener(ids_[i++]);
    ads.singleRewardedLoadFailed.RemoveListener(ids_[i++]);
    // Empties the list so that added() turns false and a later Add registers afresh.
    ids_.clear();
}

// Each object is tested by itself, so a screen that lacks one of them still gets the others
// switched.
void ShowUnlockedSpecialState(VehicleSelect* screen) {
    if (!screen) return;
    if (auto* o = screen->SplLock.get()) o->SetActive(false);
    if (auto* o = screen->SplBuyBtn.get()) o->SetActive(false);
    if (auto* o = screen->SplNextButton.get()) o->SetActive(true);
}

void LoadSpecialCounters(engine::Runtime& runtime, int (&counts)[4]) {
    engine::PrefsStore& prefs = runtime.prefs();
    // Only missing keys get a 0, so saved progress survives. The read further down then finds all
    // four keys present.
    for (const SaveKey* key : kCounterKeys)
        if (!prefs.HasKey(key->name)) prefs.SetInt(key->name, 0);
    prefs.Flush();
    for (int i = 0; i < 4; ++i) counts[i] = prefs.GetInt(kCounterKeys[i]->name);
}

// Writes the array as it stands, without checking that it was ever loaded; that is up to the
// caller.
void StoreSpecialCounters(engine::Runtime& runtime, const int (&counts)[4]) {
    engine::PrefsStore& prefs = runtime.prefs();
    for (int i = 0; i < 4; ++i) prefs.SetInt(kCounterKeys[i]->name, counts[i]);
    prefs.Flush();
}
