/*
 * Connects the gun screen's buttons to rewarded videos and to the special-gun progress. The
 * component is mostly glue: its lifecycle methods pass to the shared controls, the button
 * operations pass the current screen to free functions, and the video itself goes through
 * Admanager. The counters live in the run state and not in the component, so the static getters
 * can read them without an instance.
 */
#include "ads/show_rewarded_video_script.h"

#include <string>

#include "ads/ad_hooks_install.h"
#include "ads/ad_run_state.h"
#include "ads/admanager.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_mediation.h"
#include "shell/vehicle_select.h"

namespace {

// The static properties get no runtime argument, so the current one is looked up here; with no
// runtime the count is 0.
int CurrentCount(int i) {
    engine::Runtime* rt = engine::Runtime::Current();
    return rt ? ShowRewardedVideoScript::count_Weap(*rt, i) : 0;
}

}  // namespace

// Valid indexes are 0 to 3, for guns 14 to 17; anything else, such as -1 or 4, yields 0 and never
// reaches the array.
int ShowRewardedVideoScript::count_Weap(engine::Runtime& runtime, int i) {
    return i >= 0 && i < 4 ? AdRunState::Of(runtime).scriptCounts[i] : 0;
}

void ShowRewardedVideoScript::OnCreate() { InstallAdHooks(runtime()); }

void ShowRewardedVideoScript::OnStart() {
    // The screen the scene set first; then the one found in the scene.
    controls_.Start(*this, AdVehSelect.get(), AdRunState::Of(runtime()).scriptCounts);
    // Replaces the screen set by the scene, so every later button operation works on the one found
    // here.
    AdVehSelect = runtime().FindObjectOfType<VehicleSelect>(true);
    // Must come last: Start has just shown the proceed button, and this hides it again on the
    // screen that was found.
    DisableNext();
}

void ShowRewardedVideoScript::OnEnable() { controls_.Enable(*this); }

void ShowRewardedVideoScript::OnDisable() { controls_.Disable(*this); }

void ShowRewardedVideoScript::OnDestroy() { controls_.Destroy(); }

void ShowRewardedVideoScript::ShowRewardedAd() { Admanager::ShowRewardedAdOn(runtime(), AdVehSelect.get()); }

// Index 0 is gun 14's counter; the helper ignores the call while another gun is selected.
void ShowRewardedVideoScript::Gun14_Check() {
    ShowGun14Progress(AdVehSelect.get(), rewardtext.get(), AdRunState::Of(runtime()).scriptCounts[0]);
}

void ShowRewardedVideoScript::NextBtn_SpecialAD() { ShowUnlockedSpecialState(AdVehSelect.get()); }

void ShowRewardedVideoScript::DisableNext() { HideSpecialNext(AdVehSelect.get()); }

void ShowRewardedVideoScript::SplBuyAD_Btn() { ShowSpecialVideoButton(AdVehSelect.get()); }

// Only requests the video; ShowDemandOnlyRewardedVideo does not load by itself, so this has to
// come first.
void ShowRewardedVideoScript::LoadDemandOnlyRewardedVideo() {
    engine::AdMediation::Of(runtime()).LoadSingleRewardedVideo(REWARDED_INSTANCE_ID);
}

void ShowRewardedVideoScript::ShowDemandOnlyRewardedVideo() {
    engine::AdMediation& ads = engine::AdMediation::Of(runtime());
    // Without an available video the press ends in a log line, and no load is started.
    if (!ads.IsSingleRewardedVideoAvailable(REWARDED_INSTANCE_ID)) {
        log().Info("No single rewarded video is available for instance " + std::string(REWARDED_INSTANCE_ID),
                   &gameObject());
        return;
    }
    ads.ShowSingleRewardedVideo(REWARDED_INSTANCE_ID);
}

// The getters are numbered from 1 and the array from 0, so count_Weap3 reads index 2. The plus
// sign turns each lambda into a plain function pointer, which works only as long as it captures
// nothing.
void ShowRewardedVideoScript::Register(engine::TypeRegistry& r) {
    r.Component<ShowRewardedVideoScript>("ShowRewardedVideoScript")
        .Field("AdVehSelect", &ShowRewardedVideoScript::AdVehSelect)
        .Field("rewardtext", &ShowRewardedVideoScript::rewardtext)
        .StaticProperty(
            "count_Weap1", +[] { return CurrentCount(0); })
        .StaticProperty(
            "count_Weap2", +[] { return CurrentCount(1); })
        .StaticProperty(
            "count_Weap3", +[] { return CurrentCount(2); })
        .StaticProperty(
            "count_Weap4", +[] { return CurrentCount(3); })
        .Operation("ShowRewardedAd", &ShowRewardedVideoScript::ShowRewardedAd)
        .Operation("Gun14_Check", &ShowRewardedVideoScript::Gun14_Check)
        .Operation("NextBtn_SpecialAD", &ShowRewardedVideoScript::NextBtn_SpecialAD)
        .Operation("DisableNext", &ShowRewardedVideoScript::DisableNext)
        .Operation("SplBuyAD_Btn", &ShowRewardedVideoScript::SplBuyAD_Btn)
        .Operation("LoadDemandOnlyRewardedVideo", &ShowRewardedVideoScript::LoadDemandOnlyRewardedVideo)
        .Operation("ShowDemandOnlyRewardedVideo", &ShowRewardedVideoScript::ShowDemandOnlyRewardedVideo);
}
