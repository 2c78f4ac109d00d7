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

int CurrentCount(int i) {
    engine::Runtime* rt = engine::Runtime::Current();
    return rt ? ShowRewardedVideoScript::count_Weap(*rt, i) : 0;
}

}  // namespace

int ShowRewardedVideoScript::count_Weap(engine::Runtime& runtime, int i) {
    return i >= 0 && i < 4 ? AdRunState::Of(runtime).scriptCounts[i] : 0;
}

void ShowRewardedVideoScript::OnCreate() { InstallAdHooks(runtime()); }

void ShowRewardedVideoScript::OnStart() {
    listeners_.Add(runtime(), false);
    ShowUnlockedSpecialState(AdVehSelect.get());  // the screen the scene set
    int(&counts)[4] = AdRunState::Of(runtime()).scriptCounts;
    LoadSpecialCounters(runtime(), counts);
    countersLoaded_ = true;
    ShowUnlockedSpecialState(AdVehSelect.get());
    log().Info("Weap1 " + std::to_string(counts[0]) + " Weap2 " + std::to_string(counts[1]) + " Weap3 " +
                   std::to_string(counts[2]) + " Weap4 " + std::to_string(counts[3]),
               &gameObject());
    AdVehSelect = runtime().FindObjectOfType<VehicleSelect>(true);
    DisableNext();
}

void ShowRewardedVideoScript::OnEnable() {
    if (started()) listeners_.Add(runtime(), false);
}

void ShowRewardedVideoScript::OnDisable() {
    listeners_.Remove(runtime());
    if (countersLoaded_) StoreSpecialCounters(runtime(), AdRunState::Of(runtime()).scriptCounts);
}

void ShowRewardedVideoScript::OnDestroy() { listeners_.Remove(runtime()); }

void ShowRewardedVideoScript::ShowRewardedAd() { Admanager::ShowRewardedAdOn(runtime(), AdVehSelect.get()); }

void ShowRewardedVideoScript::Gun14_Check() {
    VehicleSelect* screen = AdVehSelect.get();
    if (!screen || screen->ID != VehicleSelect::kFirstSpecialGun) return;
    const int count = AdRunState::Of(runtime()).scriptCounts[0];
    if (auto* label = rewardtext.get()) label->text = "(" + std::to_string(count) + " / 4)";
    if (auto* lock = screen->SplLock.get()) lock->SetActive(count != 4);
}

void ShowRewardedVideoScript::NextBtn_SpecialAD() { ShowUnlockedSpecialState(AdVehSelect.get()); }

void ShowRewardedVideoScript::DisableNext() {
    if (VehicleSelect* screen = AdVehSelect.get())
        if (auto* next = screen->SplNextButton.get()) next->SetActive(false);
}

void ShowRewardedVideoScript::SplBuyAD_Btn() {
    if (VehicleSelect* screen = AdVehSelect.get())
        if (auto* buy = screen->SplBuyBtn.get()) buy->SetActive(true);
}

void ShowRewardedVideoScript::LoadDemandOnlyRewardedVideo() {
    engine::AdMediation::Of(runtime()).LoadSingleRewardedVideo(REWARDED_INSTANCE_ID);
}

void ShowRewardedVideoScript::ShowDemandOnlyRewardedVideo() {
    engine::AdMediation& ads = engine::AdMediation::Of(runtime());
    if (!ads.IsSingleRewardedVideoAvailable(REWARDED_INSTANCE_ID)) {
        log().Info("No single rewarded video is available for instance " + std::string(REWARDED_INSTANCE_ID),
                   &gameObject());
        return;
    }
    ads.ShowSingleRewardedVideo(REWARDED_INSTANCE_ID);
}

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
