#pragma once
// Turns its object every frame by `dir` x `speed` degrees per second (Euler, local).

#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace engine {
class TypeRegistry;
}

class Rotator : public engine::Component {
public:
    engine::Vector3 dir;
    float speed = 100;

    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
