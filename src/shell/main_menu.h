#pragma once
// Menu controls that leave the menu: load a scene by name behind the loading overlay,
// or quit.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class MainMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> Loading;

    void LoadLevel(const std::string& name);
    void Exit();

    static void Register(engine::TypeRegistry& r);
};
