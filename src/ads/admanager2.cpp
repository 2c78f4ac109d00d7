/*
 * Offers a scene's controls the ad and pause actions as named operations, most of them passed
 * straight to the ad service. The banner is requested when the component starts.
 */
#include "ads/admanager2.h"

#include "ads/ad_hooks_install.h"
#include "ads/admanager.h"
#include "game/game_manager.h"
#include "game/save_keys.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_mediation.h"

void Admanager2::OnCreate() { InstallAdHooks(runtime()); }

void Admanager2::OnStart() { engine::AdMediation::Of(runtime()).LoadBanner(engine::BannerPosition::Top); }

void Admanager2::TimeScale() { runtime().time().SetTimeScale(1); }

void Admanager2::FullADs() { engine::AdMediation::Of(runtime()).ShowInterstitial(); }

// Its own Admanager has no gun screen: only the availability check and the video.
void Admanager2::DispalyingRewardedAd() { Admanager::ShowRewardedAdOn(runtime(), nullptr); }

void Admanager2::Pause_Btn() {
    GameManager* manager = GameManager::Instance();
    // With no manager, or when Pause1 is already set, the time scale is left as it is.
    if (!manager || manager->Pause1) return;
    runtime().time().SetTimeScale(0);
    manager->Pause1 = true;
}

// Only marks the reward as pending. Admanager::AmmoRefill hands it out and sets the value back to
// 0, so two calls before that still give one refill.
void Admanager2::watchvedio() { prefs().SetInt(SaveKeys::BulletsADs.name, 1); }

void Admanager2::DestroyBanner() { engine::AdMediation::Of(runtime()).DestroyBanner(); }

void Admanager2::Register(engine::TypeRegistry& r) {
    r.Component<Admanager2>("Admanager2")
        .Operation("TimeScale", &Admanager2::TimeScale)
        .Operation("FullADs", &Admanager2::FullADs)
        .Operation("DispalyingRewardedAd", &Admanager2::DispalyingRewardedAd)
        .Operation("Pause_Btn", &Admanager2::Pause_Btn)
        .Operation("watchvedio", &Admanager2::watchvedio)
        .Operation("DestroyBanner", &Admanager2::DestroyBanner);
}
