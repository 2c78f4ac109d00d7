#pragma once
// On a display model of the gun screen: a control that takes the model away.

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class DestroyGuns : public engine::Component {
public:
    void DestroyWeapons();

    static void Register(engine::TypeRegistry& r);
};
