/*
 * Hands one registry to the Register function of each ad component, which makes the types known by
 * name, and then installs the ad verbs for scenario scripts.
 */
#include "ads/register_ads_types.h"

#include "ads/admanager.h"
#include "ads/admanager2.h"
#include "ads/my_app_start.h"
#include "ads/show_interstitial_script.h"
#include "ads/show_rewarded_video_script.h"
#include "ads/time_for_ads.h"
#include "ads/time_for_ads2.h"
#include "platform/sdk/ad_scenario_verbs.h"

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    MyAppStart::Register(registry);
    Admanager::Register(registry);
    ShowRewardedVideoScript::Register(registry);
    Admanager2::Register(registry);
    TimeForAds::Register(registry);
    TimeForAds2::Register(registry);
    ShowInterstitialScript::Register(registry);
    // This type and AdManagerNew have no header of their own; both are declared in
    // show_interstitial_script.h.
    interstitialScript::Register(registry);
    AdManagerNew::Register(registry);
    // Scripts steer the ad service the game registers here (`ads`, `expect ads`).
    engine::RegisterAdScenarioVerbs();
}
