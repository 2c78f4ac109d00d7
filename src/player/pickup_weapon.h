#pragma once
// Finds weapon pickups around the player every physics step, offers the nearest found
// with a panel ("Press E to take " + name), and takes it on "Action_1".

#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/scene_io/record_codec.h"
#include "platform/ui/text.h"
#include "weapons/weapon_identifier.h"

namespace Halberd {

class PlayerInventory;

class PickupWeapon {
public:
    float radius = 0;  // reach of the search around the player
    bool destroyOnPickUp = false;
    engine::Ref<engine::GameObject> panel;  // shown while a pickup is offered
    std::string prefixMessage;
    engine::Ref<engine::Text> textMessage;

    void Init(engine::Transform& player, PlayerInventory* inventory);
    // The pickup step, every physics step.
    void Handler();
    void ShowWeaponInfo(std::string_view message);
    void HideWeaponInfo();

    engine::Ref<engine::Transform> player;
    engine::Ref<PlayerInventory> inventory;
    float lastDistance = 0;
    engine::Ref<WeaponIdentifier> weaponID;

private:
    long long pickedFrame_ = -1;             // a press is taken once, however many physics steps its frame runs
    engine::Ref<engine::GameObject> taken_;  // destroyed, though still in the world until the frame ends
    std::string info_;                       // kept so a steady offer builds its text without allocating
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::PickupWeapon> {
    static constexpr auto fields =
        std::make_tuple(RecordField{"radius", &Halberd::PickupWeapon::radius},
                        RecordField{"destroyOnPickUp", &Halberd::PickupWeapon::destroyOnPickUp},
                        RecordField{"panel", &Halberd::PickupWeapon::panel},
                        RecordField{"prefixMessage", &Halberd::PickupWeapon::prefixMessage},
                        RecordField{"textMessage", &Halberd::PickupWeapon::textMessage});
};
