/*
 * Lets a scenario script drive the local ad service and check its state. Each form is a pair: a
 * parse function, which turns bad words away before the script runs, and a run function, which
 * acts on the AdMediation service of the session's runtime. The run functions index words and use
 * lookups unguarded, so they rely on their parse partner having accepted the same command. Both
 * halves of the expect form share the kStates table.
 */
#include "platform/sdk/ad_scenario_verbs.h"

#include <string>

#include "platform/scene_io/scenario_runner.h"
#include "platform/scene_io/scenario_verbs.h"
#include "platform/sdk/ad_mediation.h"

namespace engine {

namespace {

using scenario::Command;
using scenario::Parsing;
using scenario::Session;

constexpr std::string_view kAdsShape = "ads SETTING VALUE | ads defaults | ads close | ads click";

bool ParseAds(Parsing& p) {
    const auto& w = p.w();
    // Any other word count or second word falls through to the three-word check, so `ads stop` is
    // turned down there.
    if (p.n() == 2 && (w[1].text == "defaults" || w[1].text == "close" || w[1].text == "click")) return true;
    if (!p.Needs(p.n() == 3, kAdsShape)) return false;
    // A scratch copy checks the setting now, so a misspelt one stops the script unrun.
    AdTestSettings scratch;
    std::string why;
    return scratch.Set(w[1].text, w[2].text, why) || p.Fail(why);
}

int RunAds(Session& s, const Command& c) {
    AdMediation& ads = AdMediation::Of(s.runtime);
    const auto& w = c.words;
    if (w.size() == 3) {
        std::string why;
        if (!ads.settings.Set(w[1].text, w[2].text, why)) return s.Failed(c, why);
    } else if (w[1].text == "defaults") {
        ads.settings = AdTestSettings{};
    } else if (w[1].text == "close") {
        ads.CloseAd();
    } else {
        // ParseAds lets no other two-word form through, so this last branch can only be click.
        ads.ClickAd();
    }
    return ScenarioRunner::kPassed;
}

struct AdState {
    std::string_view name;
    Json (*read)(const AdMediation& ads);
};

// A new row is enough to make a state readable, since the lookup and the error's list of names
// both walk this table. The lambdas capture nothing, which lets them convert to plain function
// pointers.
constexpr AdState kStates[] = {
    {"playing", [](const AdMediation& a) { return Json(a.adPlaying()); }},
    {"secondsLeft", [](const AdMediation& a) { return Json(a.adSecondsLeft()); }},
    {"initialised", [](const AdMediation& a) { return Json(a.initialised()); }},
    {"rewardedAvailable", [](const AdMediation& a) { return Json(a.IsRewardedVideoAvailable()); }},
    {"interstitialReady", [](const AdMediation& a) { return Json(a.IsInterstitialReady()); }},
    {"bannerShown", [](const AdMediation& a) { return Json(a.bannerShown()); }},
    {"bannerPosition",
     [](const AdMediation& a) { return Json(a.bannerPosition() == BannerPosition::Top ? "Top" : "Bottom"); }},
    {"bannerLoads", [](const AdMediation& a) { return Json(a.bannerLoads()); }},
    {"rewardedShown", [](const AdMediation& a) { return Json(a.rewardedShown()); }},
    {"interstitialsShown", [](const AdMediation& a) { return Json(a.interstitialsShown()); }},
    {"applicationPaused", [](const AdMediation& a) { return Json(a.applicationPaused()); }},
};

const AdState* FindState(const std::string& name) {
    for (const AdState& state : kStates)
        if (state.name == name) return &state;
    return nullptr;
}

bool ParseExpectAds(Parsing& p) {
    if (!p.Needs(p.n() == 5, "expect ads STATE OP VALUE") || !p.OpAt(3)) return false;
    if (FindState(p.w()[2].text)) return true;
    std::string names;
    for (const AdState& state : kStates) names += (names.empty() ? "" : ", ") + std::string(state.name);
    return p.Fail("no ad state \"" + p.w()[2].text + "\" (" + names + ")");
}

int RunExpectAds(Session& s, const Command& c) {
    // FindState can't give null here, because ParseExpectAds turned unknown names away. Counting
    // from 0, word 2 is the state and word 4 the value to compare with.
    const Json actual = FindState(c.words[2].text)->read(AdMediation::Of(s.runtime));
    return s.Compared(c, actual, c.words[4].value);
}

}  // namespace

void RegisterAdScenarioVerbs() {
    scenario::AddVerb({"ads", ParseAds, RunAds});
    scenario::AddExpectForm({"ads", ParseExpectAds, RunExpectAds});
}

}  // namespace engine
