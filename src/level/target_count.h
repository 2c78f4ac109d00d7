#pragma once
// The level's tally of destroyed skulls. Keeps the in-play counters and the reward
// panel's figures current every frame, and completes the level at the moment the
// count equals the requirement: flag, coins, progress, witch and panels, all in that
// frame.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

class WinLevel;

class TargetCount : public engine::Component {
public:
    // --- tally -------------------------------------------------------------------------
    int targetValue = 0;       // skulls destroyed in this scene; only skulls raise it
    int totalTargetValue = 0;  // the count that completes the level
    int tar_Coins = 0;         // coins per target

    // --- in-play labels, found at creation by object name -----------------------------------
    engine::Ref<engine::Text> targets;       // in "Targets" or its children
    engine::Ref<engine::Text> totalTargets;  // in "TotalTargets" or its children
    engine::Ref<engine::Text> coinText;      // on "CoinText" itself

    // --- completion ---------------------------------------------------------------------
    engine::Ref<WinLevel> completedLevel;
    engine::Ref<engine::Text> Tot_Targ;  // reward panel: coins for targets
    engine::Ref<engine::Text> Tot_Coin;  // reward panel: all coins earned
    engine::Ref<engine::GameObject> Reward_CoinPanel;
    engine::Ref<engine::GameObject> CTFPanel;

    // The running coin figure of coinText, shared by every tally.
    static inline int i = 0;

    // Called by a skull right after it added itself to targetValue.
    void GameComplete();
    // Scene controls.
    void Go_ToRewardPanel();
    void Go_ToLevelCompletePanel();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
