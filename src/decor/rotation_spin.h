#pragma once
// Spins its object about its own axes. Each set flag adds a turn of `speed` degrees
// per second; a forward and a reverse flag on one axis cancel.

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class RotationSpin : public engine::Component {
public:
    float speed = 0;
    bool ForwardX = false;
    bool ForwardY = false;
    bool ForwardZ = false;
    bool ReverseX = false;
    bool ReverseY = false;
    bool ReverseZ = false;

    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
