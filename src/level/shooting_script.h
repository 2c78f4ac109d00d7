#pragma once
// A target counter label: shows the class-wide count every frame.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

class ShootingScript : public engine::Component {
public:
    engine::Ref<engine::Text> targets;  // found at creation on its object or children
    static inline int targetValue = 3;

    void OnCreate() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
