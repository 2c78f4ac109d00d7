#pragma once
// A weapon's identity: the shared record that the rig's weapon object, the pickups in
// the level and the inventory's compartments all name. Never changed at run time.
//
//   {"assets": [{"type": "Halberd::Weapon", "name": "Rifle", "id": "…", "group": "Primary", ...}]}

#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/scene_io/asset.h"

namespace engine {
class GameObject;
class Sprite;
class TypeRegistry;
}  // namespace engine

namespace Halberd {

class Weapon final : public engine::Asset {
public:
    // A new record gets a fresh identifier; records loaded from content keep theirs.
    Weapon();

    // --- properties -------------------------------------------------------------------------
    const std::string& Id() const { return id; }
    void SetId(std::string value) { id = std::move(value); }
    const std::string& DisplayName() const { return displayName; }
    void SetDisplayName(std::string value) { displayName = std::move(value); }
    const std::string& Description() const { return description; }
    void SetDescription(std::string value) { description = std::move(value); }
    const std::string& Group() const { return group; }
    void SetGroup(std::string value) { group = std::move(value); }
    int Space() const { return space; }
    void SetSpace(int value) { space = value; }
    const std::shared_ptr<engine::Sprite>& Image() const { return image; }
    void SetImage(std::shared_ptr<engine::Sprite> value) { image = std::move(value); }
    const engine::Ref<engine::GameObject>& Drop() const { return drop; }
    void SetDrop(engine::Ref<engine::GameObject> value) { drop = std::move(value); }

    // --- fields -------------------------------------------------------------------------------
    std::string id;           // the key the inventory finds carried weapons by
    std::string displayName;  // HUD and pickup prompt
    std::string description;  // free text, read by no game code
    std::string group;        // the inventory group it occupies
    int space = 0;            // read by no game code
    std::shared_ptr<engine::Sprite> image;
    engine::Ref<engine::GameObject> drop;  // the pickup template a drop spawns

    // A random identifier in its 36-character text form: 8-4-4-4-12 lower-case hex digits.
    static std::string NewId();

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Halberd
