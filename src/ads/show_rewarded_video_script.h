#pragma once
// The gun screen's second rewarded-video component: the same duties as `Admanager`
// with its own copy of the counters, and the single-instance rewarded video of
// instance "0" (no reward attached). Its counters are written back when it is
// disabled, only once it has read them.

#include "ads/rewarded_video_controls.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}
class VehicleSelect;

class ShowRewardedVideoScript : public engine::Component {
public:
    static constexpr const char* REWARDED_INSTANCE_ID = "0";

    engine::Ref<VehicleSelect> AdVehSelect;  // a scene setting, replaced by the one found
    engine::Ref<engine::Text> rewardtext;

    static int count_Weap(engine::Runtime& runtime, int i);

    void ShowRewardedAd();
    void Gun14_Check();
    void NextBtn_SpecialAD();
    void DisableNext();
    void SplBuyAD_Btn();
    void LoadDemandOnlyRewardedVideo();
    void ShowDemandOnlyRewardedVideo();

    static void Register(engine::TypeRegistry& r);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RewardedVideoControls controls_{false};
};
