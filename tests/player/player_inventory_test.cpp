// The inventory: keys select, drops throw pickups, the pickup finder adds from the floor.
#include <gtest/gtest.h>

#include "player_fixture.h"

namespace player_test {

class PlayerInventoryTest : public PlayerFixture {
protected:
    // Three weapons hang under the camera, at child indices 0 to 2 in the order of these calls,
    // but just the rifle and the pistol have a compartment. The shotgun is the newcomer that the
    // tests pick up or swap in.
    void SetUp() override {
        Floor();
        MakeRig();
        rifle = Record("rifle", "Primary", "Rifle");
        shotgun = Record("shotgun", "Primary", "Shotgun");
        pistol = Record("pistol", "Secondary", "Pistol");
        rifleObject = WeaponObject(rifle);
        shotgunObject = WeaponObject(shotgun);
        pistolObject = WeaponObject(pistol);
        // One compartment per group, so both groups start full. A test that wants free room has to
        // add a compartment itself.
        inventory->inventoryGroups = {
            {"Primary", {{rifle, KeyCode::Alpha1}}},
            {"Secondary", {{pistol, KeyCode::Alpha2}}},
        };
        // The pickup every drop throws: a small crate tagged "Weapon".
        for (auto* record : {rifle.get(), shotgun.get(), pistol.get()}) {
            runtime().HoldActivation();
            // A template root is not found by name in the running scene, so Find("riflePickup")
            // stays null until a drop spawns a copy.
            auto* drop = runtime().CreateTemplateRoot(record->id + "Pickup");
            drop->SetTag("Weapon");
            drop->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
            drop->AddComponent<engine::Rigidbody>();
            // The loop walks raw pointers, so the matching shared handle is looked up again.
            // Building a new shared_ptr from the raw pointer would give the record a second,
            // independent owner.
            drop->AddComponent<Halberd::WeaponIdentifier>()->weapon = record == rifle.get()     ? rifle
                                                                      : record == shotgun.get() ? shotgun
                                                                                                : pistol;
            record->drop = drop;
            runtime().ReleaseActivation();
        }
        Step(10);
    }

    // Compartments and identifiers refer to these same records, and the tests compare them by
    // pointer and not by id.
    std::shared_ptr<Halberd::Weapon> rifle, shotgun, pistol;
    engine::GameObject *rifleObject = nullptr, *shotgunObject = nullptr, *pistolObject = nullptr;
};

// A selection has two halves. Shortly after the tap the old weapon is away, IsSelect is already
// false and nothing is active; the new weapon shows later, by 0.4 s. Tests that check the result
// wait at least that long.
TEST_F(PlayerInventoryTest, AKeyPutsAwayAndTakesOutItsWeaponAfterAThirdOfASecond) {
    feeder().Tap(KeyCode::Alpha1);
    Step();
    EXPECT_TRUE(inventory->IsSelect());
    StepSeconds(0.15f);
    EXPECT_FALSE(inventory->IsSelect());
    EXPECT_EQ(inventory->GetActiveWeapon(), nullptr);
    StepSeconds(0.25f);
    EXPECT_EQ(inventory->GetActiveWeapon(), &rifleObject->transform());
    feeder().Tap(KeyCode::Alpha2);
    StepSeconds(0.4f);
    EXPECT_EQ(inventory->GetActiveWeapon(), &pistolObject->transform());
    EXPECT_FALSE(rifleObject->activeSelf());
}

TEST_F(PlayerInventoryTest, LookupsByIdAndIndex) {
    EXPECT_EQ(inventory->GetWeapon("shotgun"), &shotgunObject->transform());
    EXPECT_EQ(inventory->GetWeapon("axe"), nullptr);
    EXPECT_EQ(inventory->GetWeapon(0), &rifleObject->transform());
    EXPECT_EQ(inventory->GetWeapon(3), nullptr);  // the child count
    EXPECT_EQ(inventory->GetWeapon(-1), nullptr);
    // A weapon-tagged child without an identifier never matches an id, and activating hides it.
    auto* bare = Make("Bare", cameraObject);
    bare->SetTag("Weapon");
    EXPECT_EQ(inventory->GetWeapon("rifle"), &rifleObject->transform());
    // Takes effect at once, with no frame stepped, unlike a selection by key. Tests use it to put
    // a weapon in hand without waiting.
    inventory->ActivateWeapon("rifle");
    EXPECT_FALSE(bare->activeSelf());
    EXPECT_TRUE(rifleObject->activeSelf());
}

TEST_F(PlayerInventoryTest, DroppingTheHeldWeaponEmptiesItsCompartmentAndThrowsItsPickup) {
    inventory->ActivateWeapon("rifle");
    feeder().Tap(KeyCode::X);
    Step();
    EXPECT_TRUE(inventory->IsSelect());
    // The compartment is emptied in the frame of the press, while the object under the camera is
    // hidden later, after the put-away time.
    EXPECT_EQ(inventory->GetGroups()[0].weaponCompartment[0].weapon, nullptr);
    StepSeconds(0.35f);
    EXPECT_FALSE(rifleObject->activeSelf());
    EXPECT_TRUE(inventory->IsSelect());  // until the next selection
    engine::GameObject* pickup = runtime().Find("riflePickup");
    ASSERT_NE(pickup, nullptr);
    EXPECT_GT(pickup->transform().position().z, 0.5f);  // thrown ahead of the camera
}

// Two ways to have nothing to drop: no active weapon, and an active one whose record is in no
// compartment. In the second case the weapon must stay visible, since no pickup replaces it.
TEST_F(PlayerInventoryTest, DropWithNothingHeldOrARecordNotCarriedDropsNothing) {
    feeder().Tap(KeyCode::X);
    StepSeconds(0.4f);
    EXPECT_FALSE(inventory->IsSelect());
    inventory->ActivateWeapon("shotgun");  // shown, but in no compartment
    feeder().Tap(KeyCode::X);
    StepSeconds(0.4f);
    EXPECT_EQ(runtime().Find("shotgunPickup"), nullptr);
    EXPECT_TRUE(shotgunObject->activeSelf());
}

// The shotgun takes the rifle's compartment at once, in the AddWeapon call. The selection that
// follows then hides the rifle and shows the shotgun.
TEST_F(PlayerInventoryTest, AFullGroupSwapsTheHeldWeaponOfThatGroupForThePickup) {
    inventory->ActivateWeapon("rifle");
    inventory->AddWeapon(shotgun);
    EXPECT_EQ(inventory->GetGroups()[0].weaponCompartment[0].weapon, shotgun);
    inventory->SelectWeapon(shotgun);
    StepSeconds(0.4f);
    EXPECT_EQ(inventory->GetActiveWeapon(), &shotgunObject->transform());
    EXPECT_FALSE(rifleObject->activeSelf());
    EXPECT_NE(runtime().Find("rifle"
                             "Pickup"),
              nullptr);
}

// The held pistol belongs to Secondary, so it must not be the one thrown. The rifle leaves
// compartment 0 of Primary without having been in hand, and its pickup is spawned from the record.
TEST_F(PlayerInventoryTest, AFullGroupWhileHoldingAnotherGroupsWeaponThrowsTheDisplacedRecord) {
    inventory->ActivateWeapon("pistol");
    inventory->AddWeapon(shotgun);
    StepSeconds(0.4f);
    EXPECT_EQ(inventory->GetGroups()[0].weaponCompartment[0].weapon, shotgun);
    EXPECT_EQ(inventory->GetGroups()[1].weaponCompartment[0].weapon, pistol);  // still carried
    EXPECT_NE(runtime().Find("riflePickup"), nullptr);                         // the pushed-out one lands
    EXPECT_EQ(runtime().Find("pistolPickup"), nullptr);
    EXPECT_TRUE(pistolObject->activeSelf());
}

// The third case of a full group: with empty hands there is no swap, and the rifle keeps its
// place.
TEST_F(PlayerInventoryTest, AFullGroupWhileHoldingNothingAddsNothing) {
    inventory->AddWeapon(shotgun);
    EXPECT_EQ(inventory->GetGroups()[0].weaponCompartment[0].weapon, rifle);
}

TEST_F(PlayerInventoryTest, PressingAKeyTwiceQuicklyEndsWithTheWeaponShown) {
    feeder().Tap(KeyCode::Alpha1);
    // Six frames are 0.1 s, so the second tap lands while the first selection is still under way.
    Step(6);
    feeder().Tap(KeyCode::Alpha1);
    StepSeconds(0.5f);
    EXPECT_TRUE(rifleObject->activeSelf());
    EXPECT_FALSE(inventory->IsSelect());
}

TEST_F(PlayerInventoryTest, APickupOnTheFloorIsOfferedAndTakenOncePerPress) {
    // An empty compartment gives the shotgun a place of its own at index 1, so taking it needs no
    // swap and the rifle stays at index 0.
    inventory->inventoryGroups[0].weaponCompartment.push_back({nullptr, KeyCode::Alpha3});
    auto* panel = Make("Panel");
    auto* label = Make("Label", panel)->AddComponent<engine::Text>();
    panel->SetActive(false);
    controller->m_PickUpWeapon.panel = panel;
    controller->m_PickUpWeapon.textMessage = label;

    engine::GameObject* pickup = runtime().Instantiate(*shotgun->drop, {0, 0.3f, 0.8f}, engine::Quaternion::identity());
    // Kinematic, so the pickup stays 0.8 m ahead of the rig, within the finder's radius of 1.5.
    pickup->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Step(3);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(label->text, "Take Shotgun");

    // A press lasts for the whole frame, so work done in physics steps could see it five times.
    // One long frame shows that the pickup is still taken once.
    frameTime = 0.1f;  // five physics steps in the frame of the press
    feeder().Tap(KeyCode::F);
    Step();
    frameTime = 1.0f / 60;
    const auto& compartments = inventory->GetGroups()[0].weaponCompartment;
    EXPECT_EQ(compartments[1].weapon, shotgun);
    EXPECT_EQ(compartments[0].weapon, rifle);
    StepSeconds(0.4f);
    EXPECT_EQ(runtime().Find("shotgunPickup"), nullptr);
    EXPECT_EQ(inventory->GetActiveWeapon(), &shotgunObject->transform());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(label->text, "");
}

}  // namespace player_test
