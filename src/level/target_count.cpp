/*
 * Keeps a level's target count on its labels and pays the reward when the count reaches the total.
 * OnCreate finds the in-play labels, OnStart resets the shared running figure, and OnUpdate
 * refreshes the texts from the count. GameComplete, called after the count has gone up, stores the
 * win and the coins and switches the panels. The figures shown and the coins stored are computed
 * separately, so a change to the reward has to be made in both places.
 */
#include "level/target_count.h"

#include <cstdint>

#include "game/save_keys.h"
#include "level/label_number.h"
#include "level/win_level.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

namespace {

// Two tabs and four spaces: the reward panel's indentation.
constexpr std::string_view kRewardIndent = "\t\t    ";
constexpr int kCompletionBonus = 300;

// The tally's figures are 32-bit; scene values large enough to overflow wrap rather
// than trip undefined behaviour.
int Wrap32(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(v)); }
// The product is formed in 64 bits, then cut to its low 32: 65536 times 65536 gives 0.
int Times(int a, int b) { return Wrap32(static_cast<std::int64_t>(a) * b); }

}  // namespace

void TargetCount::OnCreate() {
    engine::Runtime& rt = runtime();
    // An object that is not found leaves its label null, and OnUpdate then skips that label.
    engine::GameObject* o = rt.Find("Targets");
    targets = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
    o = rt.Find("TotalTargets");
    totalTargets = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
    o = rt.Find("CoinText");
    coinText = o ? o->GetComponent<engine::Text>() : nullptr;
}

void TargetCount::OnStart() {
    // Being static, the figure outlives the component, so without this reset a new level would
    // first show the previous one's value.
    i = 0;
    log().Info("TargetCount: coins stored " + std::to_string(SaveKeys::GetInt(prefs(), SaveKeys::Coins)));
}

void TargetCount::OnUpdate() {
    // Order matters: coinText shows the figure of the previous frame.
    if (coinText) SetLabelNumber(*coinText, "", i);
    if (targets) SetLabelNumber(*targets, "Targets:", targetValue);
    if (totalTargets) SetLabelNumber(*totalTargets, "/", totalTargetValue);
    // With 3 of 4 targets broken at 50 coins each, earned is 150 and i becomes 37, the fraction
    // dropped. A total of 0 is handled apart to avoid dividing by zero.
    const int earned = Times(targetValue, tar_Coins);
    if (Tot_Targ) SetLabelNumber(*Tot_Targ, kRewardIndent, earned);
    if (totalTargetValue == 0)
        i = 0;
    else
        i = Wrap32(static_cast<std::int64_t>(earned) / totalTargetValue);
    if (Tot_Coin)
        SetLabelNumber(*Tot_Coin, kRewardIndent, Wrap32(static_cast<std::int64_t>(earned) + kCompletionBonus));
}

void TargetCount::GameComplete() {
    // Only an exact match completes the level, so the check has to run after each single increase;
    // a count that jumped past the total would never match.
    if (targetValue != totalTargetValue) return;
    engine::PrefsStore& store = prefs();
    // Timer reads this flag to stop its countdown and to call off a time-out that is still
    // waiting.
    SaveKeys::SetInt(store, SaveKeys::LevelComplete, 1);
    if (completedLevel) completedLevel->WinLevels();
    // The second payment reads back what the first one stored. For 4 targets at 50 coins, 300 and
    // then 200 are added, the same 500 that OnUpdate writes to Tot_Coin.
    SaveKeys::SetInt(store, SaveKeys::Coins,
                     Wrap32(static_cast<std::int64_t>(SaveKeys::GetInt(store, SaveKeys::Coins)) + kCompletionBonus));
    SaveKeys::SetInt(store, SaveKeys::Coins,
                     Wrap32(static_cast<std::int64_t>(SaveKeys::GetInt(store, SaveKeys::Coins)) +
                            Times(tar_Coins, totalTargetValue)));
    if (CTFPanel) CTFPanel->SetActive(false);
    if (completedLevel && completedLevel->LoadingAds) completedLevel->LoadingAds->SetActive(false);
    if (Reward_CoinPanel) Reward_CoinPanel->SetActive(true);
}

void TargetCount::Go_ToRewardPanel() {
    if (Reward_CoinPanel) Reward_CoinPanel->SetActive(true);
}

void TargetCount::Go_ToLevelCompletePanel() {
    if (completedLevel && completedLevel->LevelFinish) completedLevel->LevelFinish->SetActive(true);
}

void TargetCount::Register(engine::TypeRegistry& r) {
    r.Component<TargetCount>("TargetCount")
        .Field("targetValue", &TargetCount::targetValue)
        .Field("totalTargetValue", &TargetCount::totalTargetValue)
        .Field("tar_Coins", &TargetCount::tar_Coins)
        .Field("targets", &TargetCount::targets)
        .Field("totalTargets", &TargetCount::totalTargets)
        .Field("coinText", &TargetCount::coinText)
        .Field("completedLevel", &TargetCount::completedLevel)
        .Field("Tot_Targ", &TargetCount::Tot_Targ)
        .Field("Tot_Coin", &TargetCount::Tot_Coin)
        .Field("Reward_CoinPanel", &TargetCount::Reward_CoinPanel)
        .Field("CTFPanel", &TargetCount::CTFPanel)
        .StaticField("i", &TargetCount::i)
        .Operation("GameComplete", &TargetCount::GameComplete)
        .Operation("Go_ToRewardPanel", &TargetCount::Go_ToRewardPanel)
        .Operation("Go_ToLevelCompletePanel", &TargetCount::Go_ToLevelCompletePanel);
}
