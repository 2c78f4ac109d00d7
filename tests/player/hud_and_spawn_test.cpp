// The HUD's labels and the spawn manager's countdown and respawn point.
#include <gtest/gtest.h>

#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "player/hud_manager.h"
#include "player/spawn_manager.h"
#include "player_fixture.h"
#include "weapons/weapon_reload_system.h"

namespace player_test {

// Sets up a rig, a rifle with 30 of 30 rounds loaded and 60 of 90 in reserve, and a HUD whose
// labels the tests read as plain text. The rifle starts out not held.
class HudAndSpawnTest : public PlayerFixture {
protected:
    void SetUp() override {
        Floor();
        MakeRig();
        rifle = Record("rifle", "Primary", "Rifle");
        rifleObject = WeaponObject(rifle);
        // Activation is held while components are added and filled in, so they do not start before
        // the player, labels and counts they use are set. It has to be released before the first
        // step.
        runtime().HoldActivation();
        reload = rifleObject->AddComponent<Halberd::WeaponReloadSystem>();
        reload->maxBulletCount = 30;
        reload->maxClipCount = 90;
        reload->bulletCount = 30;
        reload->clipCount = 60;
        auto* canvas = Make("HUD");
        hud = canvas->AddComponent<Halberd::UI::HUDManager>();
        hud->player = &rig->transform();
        hud->healthSlider = Make("Bar", canvas)->AddComponent<engine::Scrollbar>();
        hud->healthCount = Label("Health", canvas);
        hud->bulletCount = Label("Bullets", canvas);
        hud->clipCount = Label("Clips", canvas);
        hud->weaponName = Label("Name", canvas);
        runtime().ReleaseActivation();
        Step(2);
    }
    engine::Text* Label(const char* name, engine::GameObject* parent) {
        return Make(name, parent)->AddComponent<engine::Text>();
    }
    std::shared_ptr<Halberd::Weapon> rifle;
    engine::GameObject* rifleObject = nullptr;
    Halberd::WeaponReloadSystem* reload = nullptr;
    Halberd::UI::HUDManager* hud = nullptr;
};

TEST_F(HudAndSpawnTest, HandsWithNothingHeldThenTheWeaponsCounts) {
    EXPECT_EQ(hud->bulletCount->text, "--");
    EXPECT_EQ(hud->clipCount->text, "----");
    EXPECT_EQ(hud->weaponName->text, "Hands");
    EXPECT_EQ(hud->healthCount->text, "");  // first written at the first change of health
    inventory->ActivateWeapon("rifle");
    Step();
    EXPECT_EQ(hud->bulletCount->text, "30");
    EXPECT_EQ(hud->clipCount->text, "60");
    EXPECT_EQ(hud->weaponName->text, "Rifle");
    // Putting the weapon away has to bring back the name shown at the start, not leave the last
    // weapon's name on screen.
    inventory->DeactivateAllWeapons();
    Step();
    EXPECT_EQ(hud->weaponName->text, "Hands");
}

TEST_F(HudAndSpawnTest, HealthPercentAndBar) {
    struct Case {
        int health, maxHealth;
        const char* text;
        float bar;
    };
    // The label is not capped while the bar is: 150 of 100 reads "150%" with a full bar. Zero
    // health gives a bare "%" with no digit, and so does a maximum of 0, where there is no share
    // to work out.
    const Case cases[] = {{0, 100, "%", 0}, {55, 100, "55%", 0.55f}, {150, 100, "150%", 1}, {5, 0, "%", 0}};
    for (const Case& c : cases) {
        health->maxHealth = c.maxHealth;
        health->SetHealth(c.health);
        // Switched off before the step, so regeneration cannot change the health between setting
        // it and reading the label.
        health->useRegeniration = false;
        Step();
        EXPECT_EQ(hud->healthCount->text, c.text) << c.health << "/" << c.maxHealth;
        EXPECT_NEAR(hud->healthSlider->size(), c.bar, 1e-4f);  // the bar holds itself to 0..1
        health->SetHealth(1000 + c.health);                    // a different value, so the next case writes again
        Step();
    }
}

TEST_F(HudAndSpawnTest, RespawnCountsDownThenPlacesThePlayerInItsRectangle) {
    runtime().HoldActivation();
    auto* spawner = Make("Spawner");
    spawner->transform().SetPosition({10, 1.08f, 20});
    auto* spawn = spawner->AddComponent<Halberd::SpawnManager>();
    spawn->player = &rig->transform();
    spawn->time = 3;
    spawn->autoSpawn = true;
    // The sizes are full extents centred on the spawner: weight 6 allows 3 m either way along x,
    // and lenght 2 allows 1 m either way along z. The checks below use these halves, since the
    // exact spot is not fixed.
    spawn->lenght = 2;
    spawn->weight = 6;
    spawn->rotation = {0, 90, 0};
    auto* panel = Make("Panel");
    spawn->panel = panel;
    spawn->message = Label("Message", panel);
    // Hidden first, so finding it active after the death shows that the spawn manager opened it.
    panel->SetActive(false);
    runtime().ReleaseActivation();
    Step();

    health->SetHealth(0);
    Step();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(spawn->message->text, "Respawn after: 3");
    StepSeconds(1.0f);
    EXPECT_EQ(spawn->message->text, "Respawn after: 2");
    StepSeconds(1.7f);
    // About 0.3 s of the 3 are left here, which rounds to 0, and a zero is written as no digit,
    // much like the bare "%" of the health label.
    EXPECT_EQ(spawn->message->text, "Respawn after: ");
    // Brings the total to 3.1 s, just past the wait, so the respawn has happened by now.
    StepSeconds(0.4f);
    EXPECT_EQ(health->Health(), 100);
    const Vector3 p = position();
    EXPECT_LE(std::abs(p.x - 10), 3.0f);
    EXPECT_LE(std::abs(p.z - 20), 1.0f);
    EXPECT_NEAR(rig->transform().eulerAngles().y, 90, 0.01f);
    // The panel is given two more steps to close after the respawn.
    Step(2);
    EXPECT_FALSE(panel->activeSelf());
}

// Leaves autoSpawn at its default and sets no panel, so the message and the respawn have to work
// without either.
TEST_F(HudAndSpawnTest, WithoutAutoSpawnTheKeyIsAskedForAndOnlyCountsAfterTheWait) {
    auto* spawner = Make("Spawner");
    auto* spawn = spawner->AddComponent<Halberd::SpawnManager>();
    spawn->player = &rig->transform();
    spawn->time = 1;
    spawn->spawnKey = KeyCode::R;
    spawn->message = Label("Message", spawner);
    Step();
    health->SetHealth(0);
    Step();
    feeder().Tap(KeyCode::R);  // too early
    StepSeconds(1.2f);
    // The early press is neither obeyed nor remembered: the 1 s wait is over, yet health is still
    // 0 until the key is pressed again.
    EXPECT_EQ(health->Health(), 0);
    EXPECT_EQ(spawn->message->text, "Respawn after: Press the \"R\" Key");
    feeder().Tap(KeyCode::R);
    Step(2);
    EXPECT_EQ(health->Health(), 100);
}

}  // namespace player_test
