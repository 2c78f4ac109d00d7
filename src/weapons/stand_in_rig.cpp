/*
 * Answers weapon questions by walking the direct children of fpsCamera on each call, with no list
 * of its own to keep in step. The id lookups and switches consider only tagged children and
 * compare the id in the record that a child's WeaponIdentifier names. Without a camera the lookups
 * return null and the switches do nothing.
 */
#include "weapons/stand_in_rig.h"

#include "platform/core/game_object.h"
#include "platform/scene_io/type_registry.h"
#include "weapons/weapon.h"
#include "weapons/weapon_identifier.h"

namespace Halberd {

namespace {
// A child with no identifier, or with one that names no weapon, matches no id.
bool HasId(const engine::Transform& child, std::string_view id) {
    const auto* identifier = child.gameObject().GetComponent<WeaponIdentifier>();
    return identifier && identifier->weapon && identifier->weapon->id == id;
}
}  // namespace

// Shows the match and hides the other tagged children in one pass, so an unknown id hides them
// all.
void StandInRig::ActivateWeapon(std::string_view id) {
    if (!fpsCamera) return;
    for (engine::Transform* child : fpsCamera->children())
        if (child->gameObject().CompareTag("Weapon")) child->gameObject().SetActive(HasId(*child, id));
}

void StandInRig::DeactivateWeapon(std::string_view id) {
    if (!fpsCamera) return;
    for (engine::Transform* child : fpsCamera->children())
        if (child->gameObject().CompareTag("Weapon") && HasId(*child, id)) child->gameObject().SetActive(false);
}

engine::Transform* StandInRig::GetWeapon(std::string_view id) {
    if (!fpsCamera) return nullptr;
    for (engine::Transform* child : fpsCamera->children())
        if (child->gameObject().CompareTag("Weapon") && HasId(*child, id)) return child;
    return nullptr;
}

// The index counts every child of the camera, tagged or not.
engine::Transform* StandInRig::GetWeapon(int index) {
    if (!fpsCamera || index < 0 || index >= fpsCamera->childCount()) return nullptr;
    return fpsCamera->GetChild(index);
}

engine::Transform* StandInRig::GetActiveWeapon() {
    if (!fpsCamera) return nullptr;
    for (engine::Transform* child : fpsCamera->children())
        if (child->gameObject().CompareTag("Weapon") && child->gameObject().activeSelf()) return child;
    return nullptr;
}

void StandInRig::Register(engine::TypeRegistry& r) {
    r.Component<StandInRig>("Halberd::StandInRig")
        .Field("fpsCamera", &StandInRig::fpsCamera)
        .Field("m_CameraTargetRot", &StandInRig::m_CameraTargetRot)
        .Field("isSelect", &StandInRig::isSelect)
        .Operation("ActivateWeapon", static_cast<void (StandInRig::*)(std::string_view)>(&StandInRig::ActivateWeapon));
}

}  // namespace Halberd
