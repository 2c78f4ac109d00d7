/*
 * Searches a sphere around the player for colliders tagged "Weapon" and keeps one identifier as
 * the current offer. Handler does the search, the panel text and the taking in one pass, and does
 * nothing until Init has supplied the player. A taken weapon's record goes to the inventory and is
 * selected there, and its scene object is destroyed if so configured.
 */
#include "player/pickup_weapon.h"

#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "player/player_inventory.h"

namespace Halberd {

void PickupWeapon::Init(engine::Transform& playerTransform, PlayerInventory* playerInventory) {
    player = &playerTransform;
    inventory = playerInventory;
    // Starting at the radius keeps the out-of-range test at the end of Handler false until a
    // pickup has been measured.
    lastDistance = radius;
}

void PickupWeapon::Handler() {
    if (!player) return;
    engine::Runtime& runtime = player->runtime();
    const engine::Vector3 origin = player->position();
    for (engine::Collider* collider : engine::PhysicsWorld::Of(runtime).OverlapSphere(origin, radius)) {
        // A pickup already taken is on its way out at the frame's end: not offered again.
        if (!collider->gameObject().CompareTag("Weapon") || &collider->gameObject() == taken_.get()) continue;
        lastDistance = engine::Vector3::Distance(origin, collider->transform().position());
        weaponID = collider->GetComponent<WeaponIdentifier>();
    }

    if (WeaponIdentifier* offered = weaponID.get()) {
        const std::shared_ptr<Weapon>& record = offered->weapon;
        info_.assign(prefixMessage);
        // A pickup without a record shows the bare prefix and cannot be taken.
        if (record) info_.append(record->displayName);
        ShowWeaponInfo(info_);
        const long long frame = runtime.time().frameCount();
        // The button reads as down for the whole frame, so a second physics step in the frame of a
        // pickup is refused by the frame number.
        if (UInput::GetButtonDown("Action_1") && pickedFrame_ != frame && record) {
            pickedFrame_ = frame;
            if (inventory) {
                inventory->AddWeapon(record);
                inventory->SelectWeapon(record);
            }
            if (destroyOnPickUp) {
                // Remembered so that the search skips this object while it still exists, in later
                // steps of the same frame.
                taken_ = &offered->gameObject();
                runtime.Destroy(taken_.get());
                weaponID = nullptr;  // gone from the floor, though the removal waits for the frame's end
            }
            HideWeaponInfo();
        }
    }

    if (lastDistance > radius) {
        HideWeaponInfo();
        weaponID = nullptr;
    }
}

void PickupWeapon::ShowWeaponInfo(std::string_view message) {
    // State and text are compared first, so a steady offer changes nothing on the panel.
    if (panel && !panel->activeSelf()) panel->SetActive(true);
    if (textMessage && textMessage->text != message) textMessage->text.assign(message);
}

void PickupWeapon::HideWeaponInfo() {
    if (panel && panel->activeSelf()) panel->SetActive(false);
    if (textMessage && !textMessage->text.empty()) textMessage->text.clear();
}

}  // namespace Halberd
