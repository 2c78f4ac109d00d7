#pragma once
// A slow-motion moment: the time scale drops at once and climbs back to full speed
// in real time.

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class TimeSlow : public engine::Component {
public:
    float slowdownFactor = 0.5f;
    float slowdownLenght = 2.0f;  // seconds to climb from 0 to full speed

    void SlowTime();

    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
