// The rewarded-video controls of the gun screen and of the level: availability,
// the unlocked special-gun state, the counters and their store, the ammunition
// reward, the pause button.
#include <string>

#include "ads/admanager.h"
#include "ads/admanager2.h"
#include "ads/show_rewarded_video_script.h"
#include "ads_fixture.h"
#include "game/ad_hooks.h"
#include "game/game_manager.h"
#include "shell/vehicle_select.h"
#include "weapons/weapon_attack_system.h"
#include "weapons/weapon_reload_system.h"

namespace ads_test {
namespace {

// Holds two scenes built in code and raw pointers to their parts. BuildScenes only registers the
// builders; Load runs one of them, which fills the pointers for that scene.
class RewardedVideoTest : public AdsFixture {
protected:
    // Menu (0): a gun screen with its special view, the rewarded-video controls.
    // Level (1): the notice holder and the level's ad controls.
    void BuildScenes(bool withScript = false) {
        // The builder runs again on each load and overwrites the captured pointers, so a test must
        // use them only while the scene that set them is loaded.
        runtime().AddSceneToBuild("Menu", [this, withScript](engine::Runtime& rt, engine::Scene& scene) {
            auto* screenObject = rt.CreateObjectIn(scene, "GunScreen");
            screenObject->SetActive(false);  // a bare screen: only its special view matters here
            screen = screenObject->AddComponent<VehicleSelect>();
            screen->SplLock = rt.CreateObjectIn(scene, "SplLock");
            screen->SplBuyBtn = rt.CreateObjectIn(scene, "SplBuyBtn");
            screen->SplNextButton = rt.CreateObjectIn(scene, "SplNextButton");
            auto* controls = rt.CreateObjectIn(scene, "AdControls");
            manager = controls->AddComponent<Admanager>();
            label = rt.CreateObjectIn(scene, "RewardText")->AddComponent<engine::Text>();
            manager->rewardtext = label;
            // The script shares an object with the manager, so switching that object off disables
            // both.
            if (withScript) script = controls->AddComponent<ShowRewardedVideoScript>();
            return true;
        });
        runtime().AddSceneToBuild("Level", [this](engine::Runtime& rt, engine::Scene& scene) {
            auto* controls = rt.CreateObjectIn(scene, "AdControls");
            // The level has an Admanager of its own, kept in a separate pointer because its
            // counters behave differently from the menu's.
            levelManager = controls->AddComponent<Admanager>();
            notice = rt.CreateObjectIn(scene, "AmmoRewardText");
            notice->SetActive(false);
            levelManager->ammoRewardText = notice;
            level = controls->AddComponent<Admanager2>();
            return true;
        });
    }
    void Load(int index) {
        ASSERT_TRUE(runtime().LoadSceneNow(index));
        // The step gives the new components their first frame, so state that a test stages must be
        // set after Load or it may be overwritten by their start.
        Step();
    }
    bool Active(const char* name) {
        auto* o = runtime().Find(name);
        // A missing object counts as inactive, so a false result alone does not prove that the
        // object exists.
        return o && o->activeSelf();
    }
    void MakeVideoAvailable() {
        // Starts the service directly, since these scenes have no start-up object, then waits a
        // little over a second for a video to become available.
        ads().Init("5e1c0a7b");
        StepSeconds(1.05f);
        ASSERT_TRUE(ads().IsRewardedVideoAvailable());
    }

    VehicleSelect* screen = nullptr;
    Admanager* manager = nullptr;
    Admanager* levelManager = nullptr;
    ShowRewardedVideoScript* script = nullptr;
    Admanager2* level = nullptr;
    engine::Text* label = nullptr;
    engine::GameObject* notice = nullptr;
};

TEST_F(RewardedVideoTest, NoVideoChangesNothingAndWritesOneLine) {
    BuildScenes();
    Load(0);
    // Stages the locked state by hand, because the menu's start leaves the special guns unlocked.
    screen->SplLock->SetActive(true);
    screen->SplBuyBtn->SetActive(true);
    screen->SplNextButton->SetActive(false);
    // Drops the lines from loading, so the count of one belongs to the call below.
    logs().Clear();
    manager->ShowRewardedAd();
    EXPECT_EQ(LogCount("No rewarded video is available"), 1);
    EXPECT_TRUE(Active("SplLock"));
    EXPECT_TRUE(Active("SplBuyBtn"));
    EXPECT_FALSE(Active("SplNextButton"));
    EXPECT_FALSE(ads().adPlaying());
}

TEST_F(RewardedVideoTest, AVideoLeavesTheSpecialGunsUnlockedAndItsRewardRestoresTime) {
    BuildScenes();
    Load(0);
    MakeVideoAvailable();
    screen->SplLock->SetActive(true);
    screen->SplBuyBtn->SetActive(true);
    screen->SplNextButton->SetActive(false);
    manager->ShowRewardedAd();
    EXPECT_TRUE(ads().adPlaying());
    // The unlocked state shows as soon as the video starts, before any reward has arrived.
    EXPECT_FALSE(Active("SplLock"));
    EXPECT_FALSE(Active("SplBuyBtn"));
    EXPECT_TRUE(Active("SplNextButton"));
    // Stops game time while the video plays. The reward must still arrive and set the scale back
    // to 1.
    runtime().time().SetTimeScale(0);
    StepSeconds(5.1f);
    EXPECT_TRUE(Logged("Rewarded video rewarded: Virtual Item 1"));
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 1);
}

TEST_F(RewardedVideoTest, Gun14ShowsItsCounterAndTheLockUntilFour) {
    // Stored before the load because the menu reads its counters as it starts. The key "Weap1" is
    // counter index 0 and belongs to gun 14.
    prefs().SetInt("Weap1", 2);
    BuildScenes();
    Load(0);
    EXPECT_EQ(Admanager::count_Weap(runtime(), 0), 2);
    EXPECT_EQ(AdHooks::Of(runtime()).SpecialCounter(14), 2) << "the shell reads the counters through its seam";
    screen->ID = 14;
    manager->Gun14_Check();
    EXPECT_EQ(label->text, "(2 / 4)");
    EXPECT_TRUE(Active("SplLock"));
    Load(1);  // the menu writes its counters back as it goes
    // Written only after the menu has gone: leaving it stores its own 2, which would replace a 4
    // written earlier.
    prefs().SetInt("Weap1", 4);
    Load(0);
    // The reload built a new screen, so the gun has to be chosen again.
    screen->ID = 14;
    manager->Gun14_Check();
    EXPECT_EQ(label->text, "(4 / 4)");
    EXPECT_FALSE(Active("SplLock"));
}

TEST_F(RewardedVideoTest, StartStoresMissingCountersAsZeroAndLeavingWritesThemBack) {
    BuildScenes();
    // Only this counter is stored beforehand, so the load shows both cases: "Weap3" is read into
    // index 2 and the missing "Weap1" is created as 0.
    prefs().SetInt("Weap3", 3);
    Load(0);
    EXPECT_TRUE(prefs().HasKey("Weap1"));
    EXPECT_EQ(prefs().GetInt("Weap1"), 0);
    EXPECT_EQ(Admanager::count_Weap(runtime(), 2), 3);
    EXPECT_FALSE(Active("SplLock"));
    EXPECT_TRUE(Active("SplNextButton")) << "start hides it, then shows the unlocked state";
    // Changed behind the menu's back. The 3 held in memory wins when the menu is left.
    prefs().SetInt("Weap3", 1);
    Load(1);
    EXPECT_EQ(prefs().GetInt("Weap3"), 3) << "the menu's counters, written when it went";
}

TEST_F(RewardedVideoTest, TheLevelsOwnInstanceKeepsStoredCountersWhenItGoes) {
    BuildScenes();
    prefs().SetInt("Weap4", 4);
    // An instance that wrote its counters back without having loaded them would lose the stored 4
    // on the next scene change.
    Load(1);  // straight into the level: the counters were never loaded
    Load(0);
    EXPECT_EQ(prefs().GetInt("Weap4"), 4);
}

TEST_F(RewardedVideoTest, ADisabledOrDestroyedControlHearsNoEvent) {
    BuildScenes(true);
    Load(0);
    MakeVideoAvailable();
    manager->ShowRewardedAd();
    // Switched off while the video is still playing, so the reward comes when neither component is
    // listening.
    manager->gameObject().SetActive(false);  // both components disabled
    logs().Clear();
    StepSeconds(5.1f);
    EXPECT_FALSE(Logged("Rewarded video rewarded"));
    manager->gameObject().SetActive(true);
    StepSeconds(1.1f);
    // One line from each of the two components. The log was cleared after the first video, so only
    // the new announcement is counted.
    EXPECT_EQ(LogCount("Rewarded video available: true"), 2) << "both listen again once enabled";
    Load(1);
    logs().Clear();
    ads().ShowRewardedVideo();
    StepSeconds(5.1f);
    EXPECT_FALSE(Logged("Rewarded video")) << "the menu's controls are gone with their scene";
}

TEST_F(RewardedVideoTest, WatchingForAmmunitionRefillsTheHeldWeaponAndShowsTheNotice) {
    // The weapon code reaches the refill through this function pointer, so it must already be
    // installed when the test body starts.
    ASSERT_EQ(Halberd::WeaponAttackSystem::refillStep(), &Admanager::AmmoRefill);
    BuildScenes();
    Load(1);
    auto* gun = Make("Gun");
    auto* reload = gun->AddComponent<Halberd::WeaponReloadSystem>();
    auto* attack = gun->AddComponent<Halberd::WeaponAttackSystem>();
    attack->weaponReloadSystem = reload;
    struct Case {
        int max, spare, expected;
    };
    // The reward sets the spare count to 50, capped by the maximum, and does not add to it: 7
    // becomes 50 and not 57, a maximum of 30 gives 30, and 90 also ends at 50.
    for (Case c : {Case{120, 7, 50}, Case{30, 3, 30}, Case{120, 90, 50}}) {
        reload->maxClipCount = c.max;
        reload->clipCount = c.spare;
        // Leaves a flag in the preferences that the next refill takes and clears, which is why the
        // second AmmoRefill changes nothing.
        level->watchvedio();
        EXPECT_EQ(prefs().GetInt("BulletsADs"), 1);
        Admanager::AmmoRefill(*attack);
        EXPECT_EQ(reload->clipCount, c.expected);
        EXPECT_EQ(prefs().GetInt("BulletsADs"), 0);
        Admanager::AmmoRefill(*attack);
        EXPECT_EQ(reload->clipCount, c.expected) << "taken once";
    }
    EXPECT_TRUE(notice->activeSelf());
    // The notice stays for about six seconds: still up at 5.9, gone by 6.1. No step runs inside
    // the loop, so all three rewards count from the same moment.
    StepSeconds(5.9f);
    EXPECT_TRUE(notice->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(RewardedVideoTest, TheAmmunitionRewardIsGrantedWithoutANoticeHolder) {
    auto* gun = Make("Gun");
    auto* reload = gun->AddComponent<Halberd::WeaponReloadSystem>();
    auto* attack = gun->AddComponent<Halberd::WeaponAttackSystem>();
    attack->weaponReloadSystem = reload;
    reload->maxClipCount = 120;
    // No scene is loaded here, so the flag is set by hand and no Admanager has supplied a notice.
    // The refill must cope with that and still clear the flag.
    prefs().SetInt("BulletsADs", 1);
    Step();
    Admanager::AmmoRefill(*attack);
    EXPECT_EQ(reload->clipCount, 50);
    EXPECT_EQ(prefs().GetInt("BulletsADs"), 0);
}

TEST_F(RewardedVideoTest, LevelControlsBannerInterstitialVideoAndPauseOnce) {
    BuildScenes();
    MakeWith<GameManager>("GameManager");
    Load(1);
    MakeVideoAvailable();
    StepSeconds(1.1f);
    EXPECT_TRUE(ads().bannerShown());
    // The level's banner sits at the top, where the start-up's sits at the bottom.
    EXPECT_EQ(ads().bannerPosition(), engine::BannerPosition::Top);
    level->DestroyBanner();
    EXPECT_FALSE(ads().bannerShown());

    level->DispalyingRewardedAd();
    EXPECT_TRUE(ads().adPlaying());
    // Lets the video end first, so that the check after FullADs is about the interstitial alone.
    StepSeconds(5.1f);
    level->FullADs();  // nothing loaded: a show failure, only logged by its listeners
    EXPECT_FALSE(ads().adPlaying());

    // Pause_Btn acts only while this is false, and sets it to true itself.
    GameManager::Instance()->Pause1 = false;
    level->Pause_Btn();
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 0);
    EXPECT_TRUE(GameManager::Instance()->Pause1);
    // A value that is neither 0 nor 1, so any write by the second press would show.
    runtime().time().SetTimeScale(0.5f);
    level->Pause_Btn();
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 0.5f) << "the second press changes nothing";
    level->TimeScale();
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 1);
}

TEST_F(RewardedVideoTest, TheSingleInstanceVideoHasNoReward) {
    BuildScenes(true);
    Load(0);
    ads().Init("5e1c0a7b");
    // Shown before anything was loaded: this kind of video needs its own load call, and without
    // one only a line is logged.
    script->ShowDemandOnlyRewardedVideo();
    EXPECT_TRUE(Logged("No single rewarded video is available for instance 0"));
    script->LoadDemandOnlyRewardedVideo();
    StepSeconds(1.1f);
    EXPECT_TRUE(Logged("Single rewarded video loaded: 0"));
    script->ShowDemandOnlyRewardedVideo();
    StepSeconds(5.1f);
    EXPECT_TRUE(Logged("Single rewarded video rewarded: 0"));
    EXPECT_TRUE(Logged("Single rewarded video closed: 0"));
}

}  // namespace
}  // namespace ads_test
