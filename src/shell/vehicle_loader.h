#pragma once
// Spawns the player rig of the gun chosen on the gun screen ("CarID") when the level
// scene is made, and gives the level a random fog colour. A scene that already has a
// shown object tagged "Player" keeps it (and its fog).

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class VehicleLoader : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Vehicle;  // rig templates by gun index

    void OnCreate() override;

    static void Register(engine::TypeRegistry& r);
};
