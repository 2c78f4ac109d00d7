#pragma once
// The level control that leads back to the gun screen: it marks the game manager, and
// the menu scene's DumpScript opens the gun screen when the menu next starts.

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class SceneScript : public engine::Component {
public:
    void SceneChange_toGunSelection();

    static void Register(engine::TypeRegistry& r);
};
