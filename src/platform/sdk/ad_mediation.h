#pragma once
// The ad-mediation service, local and offline: banners, rewarded videos and
// interstitials (each also as a single instance named by an id), their availability
// and their events. Nothing goes over the network: a load completes after
// `loadSeconds`, fills by `fillRate` or fails as staged, and a shown ad "plays" for
// `playSeconds` of unscaled time, then closes (AdTestSettings).
//
// Every event reaches its listeners on the main thread at the start of a frame
// (OnFrameBegin: after input advanced, before any component's frame step), also the
// ones that an operation causes at once (a show's "opened"): listeners never run
// inside the caller's operation.
//
// Until Init took a well-formed app key (8 lowercase hexadecimal characters) nothing
// loads: banner and single-instance loads fail with kNotInitialised, availability
// stays false.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/service.h"
#include "platform/sdk/ad_test_settings.h"

namespace engine {

class Runtime;

struct AdError {
    int code = 0;
    std::string description;

    // How the logs spell it.
    std::string Text() const { return "code: " + std::to_string(code) + ", description: " + description; }
};

struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

enum class BannerPosition { Top, Bottom };

class AdMediation final : public Service {
public:
    // Error codes of the local service.
    static constexpr int kNotInitialised = 508;
    static constexpr int kNoFill = 509;
    static constexpr int kLoadFailed = 510;
    static constexpr int kNoAdToShow = 520;
    static constexpr int kShowFailed = 521;
    static constexpr int kAlreadyShowing = 522;

    explicit AdMediation(Runtime& runtime);
    static AdMediation& Of(Runtime& runtime);

    AdTestSettings settings;  // change freely; loads and shows read it when they happen

    // --- start-up -----------------------------------------------------------------------
    void SetClientSideCallbacks(bool on) { clientSideCallbacks_ = on; }
    std::string AdvertisingId() const;  // a device-local id; personal data, never log it
    void ValidateIntegration();         // logs the check's result
    static std::string Version();
    // Checks the key: 8 lowercase hexadecimal characters. A bad key is logged (not
    // its value) and the service stays uninitialised. True when initialised.
    bool Init(const std::string& appKey);
    static bool ValidAppKey(const std::string& key);
    void OnApplicationPause(bool paused);

    // --- banners ------------------------------------------------------------------------
    void LoadBanner(BannerPosition position);  // the smart size: as wide as the screen
    void DestroyBanner();

    // --- rewarded video (loaded by the service itself once initialised) -----------------
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo(const std::string& placement = "DefaultRewardedVideo");
    void LoadSingleRewardedVideo(const std::string& instanceId);
    bool IsSingleRewardedVideoAvailable(const std::string& instanceId) const;
    void ShowSingleRewardedVideo(const std::string& instanceId);

    // --- interstitial -------------------------------------------------------------------
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial(const std::string& placement = "DefaultInterstitial");
    void LoadSingleInterstitial(const std::string& instanceId);
    bool IsSingleInterstitialReady(const std::string& instanceId) const;
    void ShowSingleInterstitial(const std::string& instanceId);

    // --- the viewer (scripts, tests, the window's overlay) ------------------------------
    void CloseAd();  // the viewer closes the playing ad now (no reward if before its end)
    void ClickAd();  // the viewer taps the playing ad, or the banner when none plays

    // --- state --------------------------------------------------------------------------
    bool initialised() const { return initialised_; }
    bool clientSideCallbacks() const { return clientSideCallbacks_; }
    bool bannerShown() const { return bannerShown_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    bool adPlaying() const { return playing_.active; }
    float adSecondsLeft() const { return playing_.active ? playing_.secondsLeft : 0; }
    bool applicationPaused() const { return appPaused_; }
    int bannerLoads() const { return bannerLoads_; }
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedShown() const { return rewardedShown_; }

    // --- events -------------------------------------------------------------------------
    Event<> bannerLoaded;
    Event<AdError> bannerLoadFailed;
    Event<> bannerClicked, bannerScreenPresented, bannerScreenDismissed, bannerLeftApplication;

    Event<bool> rewardedAvailabilityChanged;
    Event<> rewardedOpened, rewardedStarted, rewardedEnded, rewardedClosed;
    Event<AdPlacement> rewardedRewarded;
    Event<AdError> rewardedShowFailed;
    Event<AdPlacement> rewardedClicked;

    Event<std::string> singleRewardedLoaded, singleRewardedOpened, singleRewardedRewarded, singleRewardedClosed,
        singleRewardedClicked;
    Event<std::string, AdError> singleRewardedShowFailed, singleRewardedLoadFailed;

    Event<> interstitialReady;
    Event<AdError> interstitialLoadFailed;
    Event<> interstitialShowSucceeded;
    Event<AdError> interstitialShowFailed;
    Event<> interstitialClicked, interstitialOpened, interstitialClosed;

    Event<std::string> singleInterstitialReady, singleInterstitialClicked, singleInterstitialOpened,
        singleInterstitialClosed;
    Event<std::string, AdError> singleInterstitialLoadFailed, singleInterstitialShowFailed;

    void OnFrameBegin() override;

private:
    enum class Kind { Banner, Rewarded, SingleRewarded, Interstitial, SingleInterstitial };
    struct Load {
        Kind kind;
        std::string instanceId;
        float secondsLeft;
    };
    struct Playing {
        bool active = false;
        Kind kind = Kind::Rewarded;
        std::string instanceId;
        std::string placement;
        float secondsLeft = 0;
    };

    void Post(std::function<void()> event) { pending_.push_back(std::move(event)); }
    void StartLoad(Kind kind, const std::string& instanceId);
    void FinishLoad(const Load& load);
    bool NextLoadFills(Kind kind);
    void SetRewardedAvailable(bool available);
    void Finish(bool reachedEnd);
    AdPlacement Reward() const;

    Runtime& runtime_;
    bool clientSideCallbacks_ = false;
    bool initialised_ = false;
    bool appPaused_ = false;
    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    bool rewardedAvailable_ = false;
    bool interstitialReady_ = false;
    std::vector<std::string> singleRewardedReady_, singleInterstitialReady_;
    std::vector<Load> loads_, finished_;
    Playing playing_;
    std::deque<std::function<void()>> pending_;
    long long loadsAsked_[5] = {}, loadsFilled_[5] = {};
    int bannerLoads_ = 0, interstitialsShown_ = 0, rewardedShown_ = 0;
};

}  // namespace engine
