#pragma once
// What the ad components keep for the whole run (across scene loads): the live
// `Admanager`, the special-gun counters of `Admanager` and of
// `ShowRewardedVideoScript` (each its own copy), the shared running switch of
// `TimeForAds`. One per runtime, so two runs (tests) never share them.

#include "platform/core/ref.h"
#include "platform/core/service.h"

namespace engine {
class Runtime;
}

class Admanager;

class AdRunState final : public engine::Service {
public:
    static AdRunState& Of(engine::Runtime& runtime);

    engine::Ref<Admanager> instance;
    int admanagerCounts[4] = {0, 0, 0, 0};  // count_Weap1 .. count_Weap4 of Admanager
    int scriptCounts[4] = {0, 0, 0, 0};     // ShowRewardedVideoScript's own copy
    bool srtTimer = false;                  // TimeForAds: the countdowns run
    bool messagingStarted = false;
};
