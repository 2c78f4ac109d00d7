#pragma once
// Slides an on-screen panel left or right: on-screen controls call MoveLeft and
// MoveRight, which play the panel's toggle states on its own animator.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
class TypeRegistry;
}  // namespace engine

class ToggelMove : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);

    static constexpr const char* kRightState = "toggelmoveRight";
    static constexpr const char* kLeftState = "toggelmoveLeft";

    // The animator of this object, taken at creation; empty when it has none.
    engine::Ref<engine::Animator> anim;

    void MoveRight();
    void MoveLeft();

    void OnCreate() override;
};
