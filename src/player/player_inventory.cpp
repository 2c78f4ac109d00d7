/*
 * Keeps two things in step: the records carried in the group compartments, and which weapon object
 * under the camera is active. AddWeapon and DropWeapon change the compartments at once, while the
 * objects follow later through timed routines. The two sides are linked by the record:
 * compartments are compared by shared pointer, camera children by the record's `id`. Adding a
 * weapon does not put it in the hands; that takes SelectWeapon or ActivateWeapon. The routines
 * share `isSelect` and do not wait for each other, so their effects can interleave.
 */
#include "player/player_inventory.h"

#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/devices/device_input.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_io/type_registry.h"
#include "weapons/weapon_identifier.h"

namespace Halberd {

namespace {

constexpr std::string_view kWeaponTag = "Weapon";

bool IsWeaponObject(const engine::Transform& child) { return child.gameObject().CompareTag(kWeaponTag); }

}  // namespace

// Returns a shared owner, so the record can outlive the object it was read from.
std::shared_ptr<Weapon> PlayerInventory::RecordOf(const engine::Transform& weaponObject) {
    const WeaponIdentifier* identifier = weaponObject.GetComponent<WeaponIdentifier>();
    return identifier ? identifier->weapon : nullptr;
}

void PlayerInventory::OnUpdate() {
    if (runtime().devices().anyKeyDown()) SelectByKey();
    if (UInput::GetButtonDown("DropWeapon")) {
        // A held object without a record cannot be dropped, as there is nothing to find in the
        // compartments.
        if (engine::Transform* held = GetActiveWeapon())
            if (std::shared_ptr<Weapon> record = RecordOf(*held)) DropWeapon(record);
    }
}

void PlayerInventory::SelectByKey() {
    const engine::DeviceInput& touch = runtime().devices();
    // The loop does not stop at a match, so compartments sharing a key each start a select.
    for (const InventoryGroup& group : inventoryGroups)
        for (const WeaponCompartment& compartment : group.weaponCompartment)
            if (touch.GetKeyDown(compartment.key) && compartment.weapon) SelectWeapon(compartment.weapon);
}

engine::Transform* PlayerInventory::GetActiveWeapon() {
    if (!fpsCamera) return nullptr;
    // The first active weapon in child order counts as the held one.
    for (engine::Transform* child : fpsCamera->children())
        if (IsWeaponObject(*child) && child->gameObject().activeSelf()) return child;
    return nullptr;
}

// Finds hidden weapons too, because the active state is not tested; the drop relies on the `id`
// alone to find its object.
engine::Transform* PlayerInventory::GetWeapon(std::string_view id) {
    if (!fpsCamera) return nullptr;
    for (engine::Transform* child : fpsCamera->children()) {
        if (!IsWeaponObject(*child)) continue;
        const std::shared_ptr<Weapon> record = RecordOf(*child);
        if (record && record->id == id) return child;
    }
    return nullptr;
}

engine::Transform* PlayerInventory::GetWeapon(int index) {
    // The index counts every child of the camera, tagged as a weapon or not, so it is not a
    // compartment number.
    if (!fpsCamera || index < 0 || index >= fpsCamera->childCount()) return nullptr;
    return fpsCamera->GetChild(index);
}

void PlayerInventory::ActivateWeapon(std::string_view id) {
    if (!fpsCamera) return;
    for (engine::Transform* child : fpsCamera->children()) {
        if (!IsWeaponObject(*child)) continue;
        const std::shared_ptr<Weapon> record = RecordOf(*child);
        // Showing one weapon and hiding the others is a single pass. An `id` that matches no child
        // therefore leaves all weapons hidden, and so does a child without a record stay hidden.
        child->gameObject().SetActive(record && record->id == id);
    }
}

void PlayerInventory::DeactivateWeapon(std::string_view id) {
    if (!fpsCamera) return;
    for (engine::Transform* child : fpsCamera->children()) {
        if (!IsWeaponObject(*child)) continue;
        const std::shared_ptr<Weapon> record = RecordOf(*child);
        if (record && record->id == id) child->gameObject().SetActive(false);
    }
}

// Hides at once and leaves `isSelect` alone, unlike DeactivateActiveWeapon, which goes through the
// timed routine.
void PlayerInventory::DeactivateAllWeapons() {
    if (!fpsCamera) return;
    for (engine::Transform* child : fpsCamera->children())
        if (IsWeaponObject(*child)) child->gameObject().SetActive(false);
}

// Fills the first free compartment of the weapon's group. In a full group the held weapon gives
// way if it belongs there: with A and B carried and A held, adding C leaves C and B, and A is
// thrown. If a weapon of another group is held, the last compartment gives way instead, so B is
// thrown.
void PlayerInventory::AddWeapon(const std::shared_ptr<Weapon>& weapon) {
    if (!weapon) return;
    for (InventoryGroup& group : inventoryGroups) {
        if (group.name != weapon->group) continue;
        for (WeaponCompartment& compartment : group.weaponCompartment)
            if (!compartment.weapon) {
                compartment.weapon = weapon;
                return;
            }
        engine::Transform* held = GetActiveWeapon();
        // A full group with nothing in the hands stays as it is, and the new weapon is not taken.
        if (!held) return;
        const std::shared_ptr<Weapon> heldRecord = RecordOf(*held);
        if (heldRecord && heldRecord->group == weapon->group) {
            for (WeaponCompartment& compartment : group.weaponCompartment)
                if (compartment.weapon == heldRecord) {
                    compartment.weapon = weapon;
                    // StartDrop and not DropWeapon, because the compartment already holds the new
                    // record and a search for the old one would fail.
                    StartDrop(heldRecord);
                    return;
                }
            // The held record is in none of this group's compartments; a later group with the same
            // name may still take the weapon.
            continue;
        }
        // Calling back() on an empty vector is undefined.
        if (group.weaponCompartment.empty()) continue;
        // The new record takes the last compartment; the record it pushes out is the one
        // thrown to the floor, so nothing leaves the inventory without a pickup and the
        // weapon in the hands (of another group) stays carried.
        WeaponCompartment& last = group.weaponCompartment.back();
        // Copied before the overwrite, which would otherwise lose the record to be thrown.
        const std::shared_ptr<Weapon> displaced = last.weapon;
        last.weapon = weapon;
        StartDrop(displaced);
        return;
    }
}

void PlayerInventory::DropWeapon(const std::shared_ptr<Weapon>& weapon) {
    if (!weapon) return;
    for (InventoryGroup& group : inventoryGroups) {
        if (group.name != weapon->group) continue;
        for (WeaponCompartment& compartment : group.weaponCompartment)
            if (compartment.weapon == weapon) {
                // The compartment is free at once, though the object stays visible until
                // DropSequence hides it. A record that is not carried is ignored.
                compartment.weapon = nullptr;
                StartDrop(weapon);
                return;
            }
    }
}

void PlayerInventory::SelectWeapon(const std::shared_ptr<Weapon>& weapon) {
    if (weapon) StartRoutine(SelectSequence(weapon));
}

void PlayerInventory::DeactivateActiveWeapon() { StartRoutine(PutAwaySequence()); }

void PlayerInventory::StartDrop(const std::shared_ptr<Weapon>& weapon) {
    if (weapon) StartRoutine(DropSequence(weapon));
}

// The record is passed by value because the routine outlives the call; a reference could dangle
// after the first wait.
engine::Routine PlayerInventory::SelectSequence(std::shared_ptr<Weapon> weapon) {
    isSelect = true;
    co_await engine::WaitForSeconds(0.1f);
    isSelect = false;
    co_await engine::WaitForSeconds(0.2f);
    ActivateWeapon(weapon->id);
}

engine::Routine PlayerInventory::DropSequence(std::shared_ptr<Weapon> weapon) {
    isSelect = true;
    co_await engine::WaitForSeconds(0.3f);
    // Hidden before the check below, so a weapon without a `drop` object is still put away, just
    // with no pickup.
    if (engine::Transform* object = GetWeapon(weapon->id)) object->gameObject().SetActive(false);
    if (!fpsCamera || !weapon->drop) co_return;
    // Read after the wait, so the throw follows where the camera points by then.
    const engine::Vector3 forward = fpsCamera->forward();
    engine::GameObject* pickup =
        runtime().Instantiate(*weapon->drop, fpsCamera->position() + forward * 1.0f, engine::Quaternion::identity());
    if (pickup)
        if (auto* body = pickup->GetComponent<engine::Rigidbody>())
            body->AddForce(forward * 0.5f, engine::ForceMode::Impulse);
}

// Touches only the objects; the compartments keep their records, so the weapon can be selected
// again.
engine::Routine PlayerInventory::PutAwaySequence() {
    isSelect = true;
    co_await engine::WaitForSeconds(0.3f);
    if (!fpsCamera) co_return;
    for (engine::Transform* child : fpsCamera->children())
        if (IsWeaponObject(*child) && child->gameObject().activeSelf()) child->gameObject().SetActive(false);
}

void PlayerInventory::Register(engine::TypeRegistry& r) {
    r.Component<PlayerInventory>("Halberd::PlayerInventory")
        .Field("fpsCamera", &PlayerInventory::fpsCamera)
        .Field("inventoryGroups", &PlayerInventory::inventoryGroups)
        .ReadOnly("IsSelect", &PlayerInventory::IsSelect)
        .Operation("AddWeapon", &PlayerInventory::AddWeapon)
        .Operation("DropWeapon", &PlayerInventory::DropWeapon)
        .Operation("SelectWeapon", &PlayerInventory::SelectWeapon)
        .Operation("DeactivateAllWeapons", &PlayerInventory::DeactivateAllWeapons)
        .Operation("DeactivateActiveWeapon", &PlayerInventory::DeactivateActiveWeapon)
        .Operation("ActivateWeapon", &PlayerInventory::ActivateWeapon)
        .Operation("DeactivateWeapon", &PlayerInventory::DeactivateWeapon);
}

}  // namespace Halberd
