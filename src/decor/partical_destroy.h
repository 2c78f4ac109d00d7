#pragma once
// Removes a spent effect object a set time after its first frame.

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class ParticalDestroy : public engine::Component {
public:
    float time = 0;  // seconds

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);
};
