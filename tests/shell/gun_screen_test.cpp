/*
 * Drives the gun screen and the wallet through a store they share: the balance under Coins, the
 * shown gun under CarID, and a Car key per gun that holds 3 once it is owned. BuildScreen wires
 * both components with 18 guns, and the tests then call the button handlers directly and read
 * labels, controls and store. Guns 0 to 13 are sold for coins, while 14 to 17 open through
 * counters. A test that wants a particular gun calls Goto first.
 */
#include <gtest/gtest.h>

#include "game/developer_settings.h"
#include "platform/core/transform.h"
#include "shell/t_money.h"
#include "shell/vehicle_select.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

class GunScreenTest : public ShellFixture {
protected:
    // The gun screen of the menu with 18 display models (tagged "Player"), prices
    // 0, 100, 200, ... and the wallet on "Coins".
    void BuildScreen(int coins) {
        // The store outlives a relaunch, so a gun bought in one case would still be owned in the
        // next without this.
        prefs().DeleteAll();
        prefs().SetInt("Coins", coins);
        prefs().SetInt("FirstRun", 3);
        prefs().SetInt("Car0", 3);
        for (int g = 0; g < 18; ++g) {
            auto* model = Make("GunModel" + std::to_string(g));
            model->SetTag("Player");
            // The template remains available after its source object is destroyed, which leaves
            // the scene without display models until the screen makes one.
            runtime().AddTemplate(model->name(), *model);
            runtime().DestroyImmediate(model);
        }
        runtime().HoldActivation();
        wallet = MakeWith<T_Money>("Wallet");
        wallet->totalMoneyKey = "Coins";
        wallet->totalMoneyText = MakeWith<engine::Text>("WalletText");
        screen = MakeWith<VehicleSelect>("GunScreen");
        for (int g = 0; g < 18; ++g) {
            screen->vehicles.push_back(runtime().FindTemplate("GunModel" + std::to_string(g)));
            // Prices rise by 100 up to 1300 for gun 13. The last four are 0 because a counter
            // opens them and not coins.
            screen->Values.push_back(g < 14 ? 100 * g : 0);
            screen->gunNames.push_back("Gun" + std::to_string(g));
        }
        screen->point = &Make("Spot")->transform();
        for (auto* field : {&screen->Lock, &screen->Unlock, &screen->Buy, &screen->NextButton, &screen->SplLock,
                            &screen->SplBuyBtn, &screen->SplNextButton})
            *field = Make("Control");
        for (int i = 0; i < 2; ++i) {
            screen->PrevBtn.push_back(Make("Prev" + std::to_string(i)));
            screen->NextBtn.push_back(Make("Next" + std::to_string(i)));
        }
        screen->vehiclePriceText = MakeWith<engine::Text>("Price");
        screen->gunPriceText = MakeWith<engine::Text>("Name");
        runtime().ReleaseActivation();
        Step();
    }
    // Shows gun `id` as the arrows would have left it.
    void Goto(int id) {
        // Index and stored choice are set together, but no label or arrow is refreshed. The
        // handler called next does that.
        screen->ID = id;
        prefs().SetInt("CarID", id);
    }
    // The templates carry the Player tag too but are not counted, so 1 means exactly one model on
    // show.
    int Models() {
        std::vector<engine::GameObject*> shown;
        runtime().FindGameObjectsWithTag("Player", shown);
        return static_cast<int>(shown.size());
    }

    T_Money* wallet = nullptr;
    VehicleSelect* screen = nullptr;
};

TEST_F(GunScreenTest, AFreshScreenShowsGunZeroFreeAndOwned) {
    BuildScreen(1400);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs().GetInt("CarID", -1), 0);
    EXPECT_EQ(screen->vehiclePriceText->text, "FREE $");
    EXPECT_EQ(screen->gunPriceText->text, "Gun0");
    EXPECT_EQ(wallet->totalMoneyText->text, "1400 $");
    EXPECT_TRUE(screen->Unlock->activeSelf());
    EXPECT_TRUE(screen->NextButton->activeSelf());
    EXPECT_FALSE(screen->Lock->activeSelf());
    EXPECT_FALSE(screen->Buy->activeSelf());
    EXPECT_FALSE(screen->PrevBtn[0]->activeSelf());
    screen->InstaWeapons();
    StepSeconds(0.02f);
    EXPECT_EQ(Models(), 1);
    EXPECT_EQ(runtime().FindWithTag("Player")->transform().position(), engine::Vector3(2391.7f, -74.076f, 833.8f));
}

TEST_F(GunScreenTest, BuyingPaysThePriceOnceAndOnlyWhenTheBalanceCovers) {
    struct Case {
        int coins;
        bool bought;
        int left;
    };
    // Gun 4 costs 400: 500 coins leave 100, exactly 400 is still enough and leaves 0, and 300 is
    // refused with nothing taken.
    for (const Case c : {Case{500, true, 100}, Case{400, true, 0}, Case{300, false, 300}}) {
        BuildScreen(c.coins);
        Goto(4);  // 400 coins
        screen->BuyCar();
        EXPECT_EQ(prefs().GetInt("Car4") == 3, c.bought) << c.coins;
        EXPECT_EQ(prefs().GetInt("Coins"), c.left) << c.coins;
        EXPECT_EQ(wallet->GetMoney(), c.left) << c.coins;
        if (c.bought) {
            screen->BuyCar();  // already owned: nothing more is charged
            EXPECT_EQ(prefs().GetInt("Coins"), c.left);
            EXPECT_EQ(wallet->totalMoneyText->text, std::to_string(c.left) + " $");
        }
        // Clears away this case's screen and wallet before the next case builds its own.
        Relaunch();
    }
}

TEST_F(GunScreenTest, TheArrowsStopAtTheEndsAndNeverStackModels) {
    BuildScreen(0);
    screen->InstaWeapons();
    StepSeconds(0.02f);
    // The arrows come in two pairs, one for guns 0 to 13 and one for 14 to 17. Gun 13 is therefore
    // an end as well, and its next arrow hides there.
    Goto(12);
    screen->NextCar();
    Step();
    EXPECT_EQ(screen->ID, 13);
    EXPECT_FALSE(screen->NextBtn[0]->activeSelf());
    EXPECT_EQ(screen->vehiclePriceText->text, "1300 $");
    EXPECT_EQ(Models(), 1);

    // The step from 13 to 14 is made by setting the index, as the first next arrow is hidden by
    // now.
    Goto(16);
    screen->NextCar();
    Step();
    EXPECT_EQ(screen->ID, 17);
    EXPECT_FALSE(screen->NextBtn[1]->activeSelf());
    screen->NextCar();  // at the last gun: the model on show stays the only one
    Step();
    EXPECT_EQ(screen->ID, 17);
    EXPECT_EQ(Models(), 1);
    EXPECT_FALSE(screen->NextBtn[1]->activeSelf()) << "the special next arrow stays hidden";
    EXPECT_TRUE(screen->PrevBtn[1]->activeSelf());

    Goto(1);
    screen->PrevCar();
    Step();
    EXPECT_EQ(screen->ID, 0);
    // Stepping back to gun 0 writes the word without the currency sign that the freshly opened
    // screen shows.
    EXPECT_EQ(screen->vehiclePriceText->text, "FREE");
    EXPECT_FALSE(screen->PrevBtn[0]->activeSelf());
    EXPECT_EQ(Models(), 1);
}

TEST_F(GunScreenTest, ChoosingAnUnownedGunKeepsTheStoredChoiceWhileTheArrowsStoreEveryIndex) {
    BuildScreen(0);
    screen->NextCar();
    EXPECT_EQ(prefs().GetInt("CarID"), 1) << "the arrows store what they show";
    EXPECT_TRUE(screen->Lock->activeSelf());
    // The screen still shows gun 1 while the stored choice is back at 0, so the next call reveals
    // whether selecting an unowned gun writes anything.
    prefs().SetInt("CarID", 0);
    screen->SelectCar();
    EXPECT_EQ(prefs().GetInt("CarID"), 0);
    prefs().SetInt("Car1", 3);
    screen->SelectCar();
    EXPECT_EQ(prefs().GetInt("CarID"), 1);
}

TEST_F(GunScreenTest, ASpecialGunOpensWhenItsCounterReachesItsTarget) {
    BuildScreen(0);
    int counter = 3;
    // The hook captures the counter by reference, so raising the variable later changes what the
    // screen reads.
    hooks().specialCounter = [&](int gun) { return gun == 14 ? counter : 0; };
    Goto(14);
    screen->SplGunChecking();
    EXPECT_TRUE(screen->SplLock->activeSelf());
    // The target for gun 14 is 4: at 3 the lock is shown, at 4 the lock and buy button go and the
    // next button appears.
    counter = 4;
    screen->SplGunChecking();
    EXPECT_FALSE(screen->SplLock->activeSelf());
    EXPECT_FALSE(screen->SplBuyBtn->activeSelf());
    EXPECT_TRUE(screen->SplNextButton->activeSelf());
    EXPECT_EQ(VehicleSelect::SpecialTarget(17), 10);
}

TEST_F(GunScreenTest, TheWalletAddsOnBothSettersAndItsKeysNeedTheDeveloperSwitch) {
    BuildScreen(100);
    // SetMoney adds to the balance just as ChangeMoney does: 100 + 50 - 30 = 120.
    wallet->SetMoney(50);
    wallet->ChangeMoney(-30);
    EXPECT_EQ(prefs().GetInt("Coins"), 120);
    EXPECT_EQ(wallet->totalMoneyText->text, "120 $");
    feeder().KeyDown(engine::KeyCode::E);
    Step(2);
    feeder().KeyUp(engine::KeyCode::E);
    EXPECT_EQ(prefs().GetInt("Coins"), 120) << "off without --dev";
    DeveloperSettings::Of(runtime()).shortcuts = true;
    feeder().KeyDown(engine::KeyCode::E);
    Step(2);
    feeder().KeyUp(engine::KeyCode::E);
    Step();
    // The key pays 10000 once, though it is held for two frames. It goes to the store only, so the
    // wallet's own balance stays at 120.
    EXPECT_EQ(prefs().GetInt("Coins"), 10120);
    EXPECT_EQ(wallet->GetMoney(), 120) << "the shown balance waits for the wallet's next start";
}

}  // namespace
}  // namespace shell_test
