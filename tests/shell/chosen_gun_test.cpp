/*
 * Follows the chosen gun into a level: which rig is spawned for the stored "CarID", which variant
 * of the level the player's tag selects, and when the new-gun popup shows or goes away. Rigs are
 * found by tag, so a test either lets the loader spawn one or places a tagged object itself.
 * Relaunch clears the objects between cases but keeps the preferences.
 */
#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/ui/popup.h"
#include "shell/new_gun_pop_up_loader.h"
#include "shell/on_gun_shift.h"
#include "shell/vehicle_loader.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

// The position is the gun index. Indexes 10 to 13 share "Snipers", so a tag does not always
// identify one gun; 14 to 17 have the special tags, which makes 15 "SpecialPlayer2".
const char* const kTags[] = {"Player",         "Player2",        "Player3",       "Player4", "Player5",
                             "Player6",        "Player7",        "Player8",       "Player9", "Player10",
                             "Snipers",        "Snipers",        "Snipers",       "Snipers", "SpecialPlayer",
                             "SpecialPlayer2", "SpecialPlayer3", "SpecialPlayer4"};

class ChosenGunTest : public ShellFixture {
protected:
    // Rig templates tagged by gun index, as the gun rigs are.
    VehicleLoader* MakeLoader() {
        // Each rig is destroyed at once after it becomes a template. A live one left behind would
        // carry a player tag, and the loader spawns nothing when the level already has a player.
        for (int g = 0; g < 18; ++g) {
            auto* rig = Make("Rig" + std::to_string(g));
            rig->SetTag(kTags[g]);
            runtime().AddTemplate(rig->name(), *rig);
            runtime().DestroyImmediate(rig);
        }
        // The loader must not start before its position and its list of rigs are set, because both
        // decide what it spawns.
        runtime().HoldActivation();
        auto* loader = MakeWith<VehicleLoader>("PlayerSpawn");
        loader->transform().SetPosition({1, 1.6f, 2});
        for (int g = 0; g < 18; ++g) loader->Vehicle.push_back(runtime().FindTemplate("Rig" + std::to_string(g)));
        runtime().ReleaseActivation();
        return loader;
    }
    // A level object with both variants and the flags given.
    OnGunShift* MakeShift(std::initializer_list<bool OnGunShift::*> flags) {
        runtime().HoldActivation();
        auto* shift = MakeWith<OnGunShift>("Level");
        // Gun1Level starts shown and Gun2Level hidden. A special gun is expected to leave exactly
        // this state.
        shift->Gun1Level = Make("Gun1Level", &shift->gameObject());
        shift->Gun2Level = Panel("Gun2Level", false, &shift->gameObject());
        // Uses the popup launcher if the test has made one under the name "PopUps"; otherwise the
        // reference stays null.
        shift->popRef = runtime().Find("PopUps") ? runtime().Find("PopUps")->GetComponent<PopUpScript>() : nullptr;
        // The flags are pointers to members, so a test can name the ones it wants. They are all
        // set before activation, so their order in the list has no effect.
        for (auto flag : flags) shift->*flag = true;
        runtime().ReleaseActivation();
        Step();
        return shift;
    }
    void Rig(const char* tag) { Make("Rig")->SetTag(tag); }
};

TEST_F(ChosenGunTest, TheLoaderSpawnsTheChosenRigAtItsSpotWithARandomFog) {
    // Index 15 is "SpecialPlayer2" in kTags, the tag looked up below.
    prefs().SetInt("CarID", 15);
    MakeLoader();
    auto* rig = runtime().FindWithTag("SpecialPlayer2");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->transform().position(), engine::Vector3(1, 1.6f, 2));
    // The fog colour is random, so the test can only ask that it differs from a default one.
    EXPECT_NE(runtime().application().fogColor(), engine::Color());
}

TEST_F(ChosenGunTest, ALevelWithAPlayerAlreadyOrAGunOutsideTheListSpawnsNothing) {
    // The list holds indexes 0 to 17, so these are the nearest values outside it on either side.
    for (int gun : {18, -1}) {
        prefs().SetInt("CarID", gun);
        MakeLoader();
        for (const char* tag : kTags) EXPECT_EQ(runtime().FindWithTag(tag), nullptr) << gun << tag;
        Relaunch();
    }
    // Gun 3 would spawn "Player4". With a "Player" already present, its absence shows that the
    // loader held back.
    Rig("Player");
    prefs().SetInt("CarID", 3);
    MakeLoader();
    EXPECT_EQ(runtime().FindWithTag("Player4"), nullptr);
}

TEST_F(ChosenGunTest, TheThresholdPicksTheVariantAndSpecialGunsLeaveBoth) {
    struct Case {
        const char* tag;
        bool gun1, gun2;
    };
    // With L10 the change lies between Player3, which keeps Gun1Level, and Player4, which gets
    // Gun2Level. The last two cases expect the starting state unchanged.
    for (const Case c : {Case{"Player3", true, false}, Case{"Player4", false, true},
                         Case{"SpecialPlayer2", true, false}, Case{"Snipers", true, false}}) {
        Rig(c.tag);
        auto* shift = MakeShift({&OnGunShift::L10});
        EXPECT_EQ(shift->Gun1Level->activeSelf(), c.gun1) << c.tag;
        EXPECT_EQ(shift->Gun2Level->activeSelf(), c.gun2) << c.tag;
        Relaunch();
    }
}

TEST_F(ChosenGunTest, TheLastFlagWinsAndASpecialGunTakesTheCurrentPopupAway) {
    Rig("Player2");
    auto* shift = MakeShift({&OnGunShift::L3, &OnGunShift::L7});
    EXPECT_TRUE(shift->Gun1Level->activeSelf()) << "L3 showed Gun2Level, then L7 Gun1Level";
    EXPECT_FALSE(shift->Gun2Level->activeSelf());
    Relaunch();

    RegisterPopup("GetNewGun");
    // The name matters: MakeShift looks the launcher up as "PopUps".
    auto* launcher = MakeWith<PopUpScript>("PopUps");
    Rig("SpecialPlayer3");
    Step();
    MakeShift({&OnGunShift::L16});  // nothing shown yet: nothing to take away
    EXPECT_FALSE(logs().Contains(engine::LogLevel::Info, "PopUpRemoved"));
    // Now a popup is current, so the second level object has something to remove, and the log line
    // that was absent above must appear.
    launcher->DialoguePopUp();
    MakeShift({&OnGunShift::L16});
    EXPECT_FALSE(engine::PopupDatabase::Of(runtime()).current()) << "hidden (and gone: it had barely opened)";
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Info, "PopUpRemoved"));
}

TEST_F(ChosenGunTest, ANewGunNoticeShowsTheFirstTimeItsLevelStartsOnly) {
    RegisterPopup("GetNewGun");
    auto* launcher = MakeWith<PopUpScript>("PopUps");
    // The stored key is "Level5GetGun" although the object is named "Level13"; the component's
    // type decides the key, not the object's name.
    MakeWith<popUpLoaders_G5>("Level13")->_popRef = launcher;
    Step();
    EXPECT_TRUE(Shown("GetNewGun"));
    EXPECT_EQ(prefs().GetInt("Level5GetGun"), 1);
    Relaunch();
    // The popup is registered and wired again, so its absence in the second launch comes from the
    // stored flag and not from a missing popup.
    RegisterPopup("GetNewGun");
    MakeWith<popUpLoaders_G5>("Level13")->_popRef = MakeWith<PopUpScript>("PopUps");
    Step();
    EXPECT_FALSE(Shown("GetNewGun"));
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Info, "Seen"));
}

}  // namespace
}  // namespace shell_test
