#pragma once
// A character that draws its weapon when the right Control key is pressed (a
// physical key, read from the touch-controls layer, not a named input).

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class CharacterAnimations : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // found at start on its object or children

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
