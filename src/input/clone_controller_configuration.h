#pragma once
// Derives extra players' pad entries ("Fire_P2", "Fire_P3") from player 1's ("Fire_P1")
// once, on its first frame.

#include <string>

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class CloneControllerConfiguration : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);

    std::string _inputConfiguration;
    int _numberOfClones = 1;

    void OnStart() override;
};
