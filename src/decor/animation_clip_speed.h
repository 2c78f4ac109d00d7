#pragma once
// Holds the trap clip "blade_col1" at the scene's speed, whatever else sets it.

#include "platform/anim/animation.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class AnimationClipSpeed : public engine::Component {
public:
    engine::Ref<engine::Animation> anim;
    float animSpeed = 0;

    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
