#pragma once
// The rewarded-video controls of the gun screen, and in the level scene the holder of
// the ammunition notice. Its special-gun counters (count_Weap1..4) last the whole run
// and are read from the store when it starts in the menu scene; it writes them back
// when disabled, but only after it has read them (a level's instance never read them
// and must not overwrite the store with zeros).

#include "ads/rewarded_video_controls.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}
namespace Halberd {
class WeaponAttackSystem;
}
class VehicleSelect;

class Admanager : public engine::Component {
public:
    static constexpr const char* REWARDED_INSTANCE_ID = "0";

    engine::Ref<VehicleSelect> AdVehSelect;  // found in the scene at the start
    engine::Ref<engine::Text> rewardtext;    // progress of gun 14
    engine::Ref<engine::GameObject> ammoRewardText;

    // The live instance of this run (null when none survives).
    static Admanager* instance(engine::Runtime& runtime);
    // count_Weap1..4 (gun 14 + i); 0 until loaded.
    static int count_Weap(engine::Runtime& runtime, int i);

    // --- scene controls -------------------------------------------------------------------
    void ShowRewardedAd();
    void Gun14_Check();
    void NextBtn_SpecialAD();
    void DisableNext();
    void SplBuyAD_Btn();
    void SplGunChecking();
    void CreateAndLoadRewardedAd() {}
    void RequestAllAds() {}
    // Shows the ammunition notice for 6 s.
    void ammoText();

    // Availability check, then the video; the unlocked state on `screen` if any.
    static void ShowRewardedAdOn(engine::Runtime& runtime, VehicleSelect* screen);
    // The pending ammunition reward, run in the held weapon's frame step: spare bullets
    // set to min(max, 50), the notice shown (when an instance can), "BulletsADs" = 0.
    static void AmmoRefill(Halberd::WeaponAttackSystem& weapon);

    static void Register(engine::TypeRegistry& r);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RewardedVideoControls controls_{true};  // a reward sets the time scale back to 1
};
