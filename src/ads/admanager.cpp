/*
 * Runs the rewarded-video controls against counters that belong to the run rather than to the
 * component. OnCreate lets one live instance hold the slot in AdRunState, and OnStart connects the
 * gun screen and those counters to controls_, which the later lifecycle calls are forwarded to.
 * The scene controls mostly pass the gun screen on to shared helpers. The ammunition reward takes
 * another path: a flag in the store is consumed by AmmoRefill, which the weapon system receives as
 * a function pointer.
 */
#include "ads/admanager.h"

#include <algorithm>
#include <string>

#include "ads/ad_hooks_install.h"
#include "ads/ad_run_state.h"
#include "game/save_keys.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_mediation.h"
#include "shell/vehicle_select.h"
#include "weapons/weapon_attack_system.h"
#include "weapons/weapon_reload_system.h"

namespace {

constexpr int kRefillCap = 50;
constexpr float kAmmoNoticeSeconds = 6;

// The static property getters below are plain function pointers and can capture nothing, so the
// runtime has to come from Current(). Without one the count reads 0.
int CurrentCount(int i) {
    engine::Runtime* rt = engine::Runtime::Current();
    return rt ? Admanager::count_Weap(*rt, i) : 0;
}

}  // namespace

Admanager* Admanager::instance(engine::Runtime& runtime) { return AdRunState::Of(runtime).instance.get(); }

int Admanager::count_Weap(engine::Runtime& runtime, int i) {
    return i >= 0 && i < 4 ? AdRunState::Of(runtime).admanagerCounts[i] : 0;
}

void Admanager::OnCreate() {
    InstallAdHooks(runtime());
    AdRunState& state = AdRunState::Of(runtime());
    // While an earlier instance lives, a newcomer destroys itself and leaves the slot alone. Once
    // the earlier one is gone its Ref tests false, and the next instance takes over.
    if (state.instance && state.instance.get() != this) {
        runtime().Destroy(this);
        return;
    }
    state.instance = this;
}

void Admanager::OnStart() {
    // A duplicate rejected in OnCreate must not go on to start its controls.
    if (destroyed()) return;
    // In the level scene the component only holds the ammunition notice.
    if (runtime().activeSceneIndex() != 0) return;
    // Has to come first: both calls below are handed this reference, which is null if the scene
    // has no such screen.
    AdVehSelect = runtime().FindObjectOfType<VehicleSelect>(true);
    DisableNext();
    controls_.Start(*this, AdVehSelect.get(), AdRunState::Of(runtime()).admanagerCounts);
}

void Admanager::OnEnable() { controls_.Enable(*this); }

void Admanager::OnDisable() { controls_.Disable(*this); }

void Admanager::OnDestroy() { controls_.Destroy(); }

void Admanager::ShowRewardedAdOn(engine::Runtime& runtime, VehicleSelect* screen) {
    engine::AdMediation& ads = engine::AdMediation::Of(runtime);
    if (!ads.IsRewardedVideoAvailable()) {
        runtime.log().Info("No rewarded video is available");
        return;
    }
    ads.ShowRewardedVideo();
    ShowUnlockedSpecialState(screen);
}

void Admanager::ShowRewardedAd() { ShowRewardedAdOn(runtime(), AdVehSelect.get()); }

void Admanager::Gun14_Check() {
    ShowGun14Progress(AdVehSelect.get(), rewardtext.get(), AdRunState::Of(runtime()).admanagerCounts[0]);
}

void Admanager::NextBtn_SpecialAD() { ShowUnlockedSpecialState(AdVehSelect.get()); }

void Admanager::SplGunChecking() { ShowUnlockedSpecialState(AdVehSelect.get()); }

void Admanager::DisableNext() { HideSpecialNext(AdVehSelect.get()); }

void Admanager::SplBuyAD_Btn() { ShowSpecialVideoButton(AdVehSelect.get()); }

void Admanager::ammoText() {
    engine::GameObject* notice = ammoRewardText.get();
    if (!notice) return;
    notice->SetActive(true);
    engine::Ref<engine::GameObject> ref(notice);
    // The lambda holds a Ref, not a raw pointer, because the notice may be destroyed before the
    // delay ends.
    CallLater(kAmmoNoticeSeconds, [ref] {
        if (auto* o = ref.get()) o->SetActive(false);
    });
}

void Admanager::AmmoRefill(Halberd::WeaponAttackSystem& weapon) {
    engine::PrefsStore& prefs = weapon.prefs();
    if (prefs.GetInt(SaveKeys::BulletsADs.name) != 1) return;
    // The count is set, not added to: a maximum of 120 gives 50, a maximum of 30 gives 30.
    if (auto* reload = weapon.weaponReloadSystem.get()) reload->clipCount = std::min(reload->maxClipCount, kRefillCap);
    // The reward is the player's even when no instance is there to show the notice.
    if (Admanager* holder = instance(weapon.runtime())) holder->ammoText();
    // Clearing the flag makes the reward single-use; left at 1, the next call would refill again.
    prefs.SetInt(SaveKeys::BulletsADs.name, 0);
}

void Admanager::Register(engine::TypeRegistry& r) {
    // Registering the type is also what connects the refill to the weapon system.
    Halberd::WeaponAttackSystem::SetRefillStep(&Admanager::AmmoRefill);
    r.Component<Admanager>("Admanager")
        .Field("AdVehSelect", &Admanager::AdVehSelect)
        .Field("rewardtext", &Admanager::rewardtext)
        .Field("ammoRewardText", &Admanager::ammoRewardText)
        .StaticProperty(
            "count_Weap1", +[] { return CurrentCount(0); })
        .StaticProperty(
            "count_Weap2", +[] { return CurrentCount(1); })
        .StaticProperty(
            "count_Weap3", +[] { return CurrentCount(2); })
        .StaticProperty(
            "count_Weap4", +[] { return CurrentCount(3); })
        .Operation("ShowRewardedAd", &Admanager::ShowRewardedAd)
        .Operation("Gun14_Check", &Admanager::Gun14_Check)
        .Operation("NextBtn_SpecialAD", &Admanager::NextBtn_SpecialAD)
        .Operation("DisableNext", &Admanager::DisableNext)
        .Operation("SplBuyAD_Btn", &Admanager::SplBuyAD_Btn)
        .Operation("SplGunChecking", &Admanager::SplGunChecking)
        .Operation("CreateAndLoadRewardedAd", &Admanager::CreateAndLoadRewardedAd)
        .Operation("RequestAllAds", &Admanager::RequestAllAds)
        .Operation("ammoText", &Admanager::ammoText);
}
