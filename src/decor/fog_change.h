#pragma once
// Gives the scene a random, fully saturated fog colour that is never too dark.

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class FogChange : public engine::Component {
public:
    void OnCreate() override;

    static void Register(engine::TypeRegistry& r);
};
