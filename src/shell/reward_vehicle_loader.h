#pragma once
// SpecialVehicleLoader, the rig loader of the second special-gun screen: spawns the
// rig of "CarHD" unless a shown "SpecialPlayer" is already there, and always gives the
// level a random fog.
//
// The file is named for the guns it loads, the ones earned with rewarded videos, rather
// than after its type: the type's name is kept as the scenes spell it.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class SpecialVehicleLoader : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Vehicle;  // rig templates by "CarHD"

    void OnCreate() override;

    static void Register(engine::TypeRegistry& r);
};
