/*
 * Simulates an ad service with countdowns and flags. Load requests wait in loads_, and when one
 * runs out FinishLoad decides its outcome and records a success. The show methods check that
 * record, use up one loaded ad and fill playing_, which holds a single ad at a time; Finish clears
 * it when the ad ends or the viewer closes it. State changes at once, while the matching events
 * queue in pending_. OnFrameBegin advances the playing ad, then the loads, then delivers the
 * queue, so without it no load completes and no event arrives.
 */
#include "platform/sdk/ad_mediation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"

namespace engine {

AdMediation::AdMediation(Runtime& runtime) : runtime_(runtime) {
    const auto& folder = runtime.application().persistentDataPath();
    // Without a data folder there is no settings file to look for, and the settings keep their
    // defaults. A file that fails to load is only logged, and the service still starts.
    if (folder.empty()) return;
    std::string error;
    if (!settings.Load(folder / AdTestSettings::FileName(), error))
        runtime.log().Error("ads: " + error + "; the rest of the file is ignored");
}

AdMediation& AdMediation::Of(Runtime& runtime) { return runtime.GetOrAddService<AdMediation>(); }

std::string AdMediation::AdvertisingId() const { return "00000000-0000-4000-8000-00000000c0de"; }

void AdMediation::ValidateIntegration() { runtime_.log().Info("ads: integration check: local ad service, no network"); }

std::string AdMediation::Version() { return "local-1.0"; }

bool AdMediation::ValidAppKey(const std::string& key) {
    // The length test also rejects an empty key, which all_of alone would accept. "12ab34cd"
    // passes; "12AB34CD" fails because upper case is not allowed.
    return key.size() == 8 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool AdMediation::Init(const std::string& appKey) {
    // Once initialised, a repeated call returns true without looking at its key and starts no
    // second load.
    if (initialised_) return true;
    if (!ValidAppKey(appKey)) {
        runtime_.log().Error(
            "ads: the app key is not 8 lowercase hexadecimal characters; the ad service stays uninitialised");
        return false;
    }
    initialised_ = true;
    runtime_.log().Info("ads: initialised");
    // Callers cannot request the shared rewarded video, so its first load has to start here;
    // Finish and failed loads keep the cycle going.
    StartLoad(Kind::Rewarded, "");
    return true;
}

void AdMediation::OnApplicationPause(bool paused) { appPaused_ = paused; }

// --- loads ------------------------------------------------------------------------------

bool AdMediation::NextLoadFills(Kind kind) {
    // Evenly spread per kind of ad: after n loads, floor(n * fillRate) of them filled.
    const auto k = static_cast<std::size_t>(kind);
    // With a fillRate of 0.5, load 1 gives floor(0.5) = 0 and does not fill, and load 2 gives
    // floor(1.0) = 1 and does. The 1e-9 keeps a product that rounding left just under a whole
    // number from losing a fill. If the rate is lowered midway, nothing fills until the due count
    // passes the number already filled.
    ++loadsAsked_[k];
    const auto due = static_cast<long long>(std::floor(loadsAsked_[k] * static_cast<double>(settings.fillRate) + 1e-9));
    if (due <= loadsFilled_[k]) return false;
    ++loadsFilled_[k];
    return true;
}

void AdMediation::StartLoad(Kind kind, const std::string& instanceId) {
    // A pair of kind and id is in loads_ at most once; a repeated request keeps the first
    // countdown. Ads that are already loaded are not looked at.
    for (const Load& l : loads_)
        if (l.kind == kind && l.instanceId == instanceId) return;  // already on its way
    // The duration is copied here, so a later change of loadSeconds affects new loads only.
    loads_.push_back({kind, instanceId, settings.loadSeconds});
}

// The order of the tests matters: NextLoadFills advances its counters, so loads that fail as
// uninitialised or staged do not disturb the fill pattern. An error code of 0 means success.
void AdMediation::FinishLoad(const Load& load) {
    AdError error;
    if (!initialised_)
        error = {kNotInitialised, "The ad service is not initialised"};
    else if (settings.failLoads)
        error = {kLoadFailed, "Load failed (staged)"};
    else if (!NextLoadFills(load.kind))
        error = {kNoFill, "No fill"};
    const bool ok = error.code == 0;
    const std::string id = load.instanceId;
    switch (load.kind) {
        case Kind::Banner:
            if (ok) {
                bannerShown_ = true;
                Post([this] { bannerLoaded.Invoke(); });
            } else {
                Post([this, error] { bannerLoadFailed.Invoke(error); });
            }
            break;
        case Kind::Rewarded:
            // A failure here has no event of its own, only another attempt. The finished load has
            // already left loads_, so StartLoad does not take the retry for a duplicate.
            if (ok)
                SetRewardedAvailable(true);
            else if (initialised_)
                StartLoad(Kind::Rewarded, "");  // try again later: a staged failure may be lifted
            break;
        case Kind::SingleRewarded:
            if (ok) {
                // The list may hold an id more than once if it was loaded again before being
                // shown; each show removes one entry.
                singleRewardedReady_.push_back(id);
                Post([this, id] { singleRewardedLoaded.Invoke(id); });
            } else {
                Post([this, id, error] { singleRewardedLoadFailed.Invoke(id, error); });
            }
            break;
        case Kind::Interstitial:
            interstitialReady_ = ok;
            if (ok)
                Post([this] { interstitialReady.Invoke(); });
            else
                Post([this, error] { interstitialLoadFailed.Invoke(error); });
            break;
        case Kind::SingleInterstitial:
            if (ok) {
                singleInterstitialReady_.push_back(id);
                Post([this, id] { singleInterstitialReady.Invoke(id); });
            } else {
                Post([this, id, error] { singleInterstitialLoadFailed.Invoke(id, error); });
            }
            break;
    }
}

void AdMediation::SetRewardedAvailable(bool available) {
    // Only a real change is announced. The value travels with the event, so listeners get each
    // change in order even if the flag has moved on since.
    if (rewardedAvailable_ == available) return;
    rewardedAvailable_ = available;
    Post([this, available] { rewardedAvailabilityChanged.Invoke(available); });
}

// --- banners ----------------------------------------------------------------------------

void AdMediation::LoadBanner(BannerPosition position) {
    ++bannerLoads_;
    bannerPosition_ = position;
    bannerShown_ = false;
    // A banner load still under way must go first, or StartLoad would see it as a duplicate and
    // keep its old countdown.
    std::erase_if(loads_, [](const Load& l) { return l.kind == Kind::Banner; });
    StartLoad(Kind::Banner, "");
}

void AdMediation::DestroyBanner() {
    bannerShown_ = false;
    // Dropping the load keeps a destroyed banner from appearing later. Events already queued are
    // still delivered.
    std::erase_if(loads_, [](const Load& l) { return l.kind == Kind::Banner; });
}

// --- shows ------------------------------------------------------------------------------

AdPlacement AdMediation::Reward() const { return {playing_.placement, settings.rewardName, settings.rewardAmount}; }

bool AdMediation::IsRewardedVideoAvailable() const { return rewardedAvailable_ && !playing_.active; }

void AdMediation::ShowRewardedVideo(const std::string& placement) {
    AdError error;
    if (playing_.active)
        error = {kAlreadyShowing, "An ad is already showing"};
    else if (!rewardedAvailable_)
        error = {kNoAdToShow, "No rewarded video to show"};
    else if (settings.failShows)
        error = {kShowFailed, "Show failed (staged)"};
    if (error.code != 0) {
        Post([this, error] { rewardedShowFailed.Invoke(error); });
        return;
    }
    // The loaded ad is used up when the show starts, not when it ends. This call comes before the
    // post below, so listeners hear of the lost availability before the opening.
    SetRewardedAvailable(false);
    ++rewardedShown_;
    playing_ = {true, Kind::Rewarded, "", placement, settings.playSeconds};
    Post([this] {
        rewardedOpened.Invoke();
        rewardedStarted.Invoke();
    });
}

void AdMediation::LoadSingleRewardedVideo(const std::string& instanceId) {
    StartLoad(Kind::SingleRewarded, instanceId);
}

bool AdMediation::IsSingleRewardedVideoAvailable(const std::string& instanceId) const {
    return !playing_.active && std::find(singleRewardedReady_.begin(), singleRewardedReady_.end(), instanceId) !=
                                   singleRewardedReady_.end();
}

void AdMediation::ShowSingleRewardedVideo(const std::string& id) {
    AdError error;
    auto ready = std::find(singleRewardedReady_.begin(), singleRewardedReady_.end(), id);
    if (playing_.active)
        error = {kAlreadyShowing, "An ad is already showing"};
    else if (ready == singleRewardedReady_.end())
        error = {kNoAdToShow, "No rewarded video loaded for this instance"};
    else if (settings.failShows)
        error = {kShowFailed, "Show failed (staged)"};
    if (error.code != 0) {
        Post([this, id, error] { singleRewardedShowFailed.Invoke(id, error); });
        return;
    }
    // The iterator found above is still valid here, because nothing in between changes the list.
    singleRewardedReady_.erase(ready);
    ++rewardedShown_;
    playing_ = {true, Kind::SingleRewarded, id, "", settings.playSeconds};
    Post([this, id] { singleRewardedOpened.Invoke(id); });
}

void AdMediation::LoadInterstitial() { StartLoad(Kind::Interstitial, ""); }

bool AdMediation::IsInterstitialReady() const { return interstitialReady_ && !playing_.active; }

void AdMediation::ShowInterstitial(const std::string& placement) {
    AdError error;
    if (playing_.active)
        error = {kAlreadyShowing, "An ad is already showing"};
    else if (!interstitialReady_)
        error = {kNoAdToShow, "No interstitial to show"};
    else if (settings.failShows)
        error = {kShowFailed, "Show failed (staged)"};
    if (error.code != 0) {
        Post([this, error] { interstitialShowFailed.Invoke(error); });
        return;
    }
    // Nothing reloads an interstitial by itself, unlike the shared rewarded video: the caller has
    // to call LoadInterstitial again.
    interstitialReady_ = false;
    ++interstitialsShown_;
    playing_ = {true, Kind::Interstitial, "", placement, settings.playSeconds};
    Post([this] {
        interstitialOpened.Invoke();
        interstitialShowSucceeded.Invoke();
    });
}

void AdMediation::LoadSingleInterstitial(const std::string& instanceId) {
    StartLoad(Kind::SingleInterstitial, instanceId);
}

bool AdMediation::IsSingleInterstitialReady(const std::string& instanceId) const {
    return !playing_.active && std::find(singleInterstitialReady_.begin(), singleInterstitialReady_.end(),
                                         instanceId) != singleInterstitialReady_.end();
}

void AdMediation::ShowSingleInterstitial(const std::string& id) {
    AdError error;
    auto ready = std::find(singleInterstitialReady_.begin(), singleInterstitialReady_.end(), id);
    if (playing_.active)
        error = {kAlreadyShowing, "An ad is already showing"};
    else if (ready == singleInterstitialReady_.end())
        error = {kNoAdToShow, "No interstitial loaded for this instance"};
    else if (settings.failShows)
        error = {kShowFailed, "Show failed (staged)"};
    if (error.code != 0) {
        Post([this, id, error] { singleInterstitialShowFailed.Invoke(id, error); });
        return;
    }
    singleInterstitialReady_.erase(ready);
    ++interstitialsShown_;
    playing_ = {true, Kind::SingleInterstitial, id, "", settings.playSeconds};
    Post([this, id] { singleInterstitialOpened.Invoke(id); });
}

// --- the viewer -------------------------------------------------------------------------

void AdMediation::CloseAd() {
    // CloseAd does nothing when no ad plays, so a second close in a row posts no second closed
    // event.
    if (playing_.active) Finish(false);
}

void AdMediation::ClickAd() {
    if (!playing_.active) {
        if (bannerShown_)
            Post([this] {
                bannerClicked.Invoke();
                bannerScreenPresented.Invoke();
            });
        return;
    }
    const std::string id = playing_.instanceId;
    switch (playing_.kind) {
        // The reward is worked out now and carried in the event, because playing_ may already be
        // cleared when the event is delivered.
        case Kind::Rewarded: Post([this, p = Reward()] { rewardedClicked.Invoke(p); }); break;
        case Kind::SingleRewarded: Post([this, id] { singleRewardedClicked.Invoke(id); }); break;
        case Kind::Interstitial: Post([this] { interstitialClicked.Invoke(); }); break;
        case Kind::SingleInterstitial: Post([this, id] { singleInterstitialClicked.Invoke(id); }); break;
        case Kind::Banner: break;
    }
}

void AdMediation::Finish(bool reachedEnd) {
    // The copy keeps the ad's details while playing_ is reset, so listeners of the closed event
    // find no ad playing and can show the next one.
    const Playing done = playing_;
    playing_ = {};
    const std::string id = done.instanceId;
    switch (done.kind) {
        case Kind::Rewarded:
            // Reward() would return an empty placement here, since playing_ is already cleared, so
            // the value is built from the copy. A single event keeps the order: ended, rewarded,
            // closed.
            Post([this, reachedEnd, p = AdPlacement{done.placement, settings.rewardName, settings.rewardAmount}] {
                if (reachedEnd) {
                    rewardedEnded.Invoke();
                    rewardedRewarded.Invoke(p);
                }
                rewardedClosed.Invoke();
            });
            if (initialised_) StartLoad(Kind::Rewarded, "");
            break;
        case Kind::SingleRewarded:
            Post([this, id, reachedEnd] {
                if (reachedEnd) singleRewardedRewarded.Invoke(id);
                singleRewardedClosed.Invoke(id);
            });
            break;
        case Kind::Interstitial: Post([this] { interstitialClosed.Invoke(); }); break;
        case Kind::SingleInterstitial: Post([this, id] { singleInterstitialClosed.Invoke(id); }); break;
        case Kind::Banner: break;
    }
}

// --- the frame --------------------------------------------------------------------------

void AdMediation::OnFrameBegin() {
    const float dt = runtime_.time().unscaledDeltaTime();
    if (playing_.active) {
        playing_.secondsLeft -= dt;
        const bool rewarded = playing_.kind == Kind::Rewarded || playing_.kind == Kind::SingleRewarded;
        // With playSeconds at 4, the early close comes once 2 seconds or less remain, and gives no
        // reward. It is tested before the normal end, so one long frame that skips past both
        // points still counts as an early close.
        if (rewarded && settings.closeBeforeReward && playing_.secondsLeft <= settings.playSeconds * 0.5f)
            Finish(false);
        else if (playing_.secondsLeft <= 0)
            Finish(true);
    }
    // Loads that finish now; a retry they start waits for a later frame.
    finished_.clear();
    for (std::size_t i = 0; i < loads_.size();) {
        loads_[i].secondsLeft -= dt;
        if (loads_[i].secondsLeft > 0) {
            ++i;
            continue;
        }
        // Finished loads are collected first and handled after the loop. If FinishLoad ran here, a
        // failed rewarded load with loadSeconds at 0 would add its retry to the list being walked
        // and could keep the loop from ending.
        finished_.push_back(loads_[i]);
        loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // This runs before the queue length is taken below, so the results of these loads reach
    // listeners in the same frame.
    for (const Load& done : finished_) FinishLoad(done);
    // Listeners may call operations that post again: those wait for the next frame.
    for (std::size_t n = pending_.size(); n > 0 && !pending_.empty(); --n) {
        // The event leaves the queue before it runs, so it is not delivered twice if a listener
        // throws. With two events queued, a third posted by the first stays behind when the count
        // reaches 0.
        auto event = std::move(pending_.front());
        pending_.pop_front();
        event();
    }
}

}  // namespace engine
