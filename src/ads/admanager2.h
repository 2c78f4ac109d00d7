#pragma once
// The level's ad controls: the top banner when the level starts, the interstitial,
// the rewarded video (without a gun screen), the pause button and the ammunition
// reward, which the held weapon takes on its next frame.

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class Admanager2 : public engine::Component {
public:
    void TimeScale();
    void FullADs();
    void DispalyingRewardedAd();
    void Pause_Btn();
    void watchvedio();
    void DestroyBanner();

    static void Register(engine::TypeRegistry& r);

protected:
    void OnCreate() override;
    void OnStart() override;
};
