#pragma once
// Scatters the pieces of a broken skull: every piece with a rigid body is blown away
// from the skull's centre, and every piece goes after a delay.

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class ExplodeSkull : public engine::Component {
public:
    float MinForce = 0;  // the blast's strength is drawn from [MinForce, MaxForce]
    float MaxForce = 0;
    float Radius = 0;
    float DestroyDelay = 0;  // seconds before each piece is removed

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);
};
