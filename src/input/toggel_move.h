#pragma once
// Slides an on-screen panel left or right: on-screen controls call MoveLeft and
// MoveRight, which play the panel's toggle clips on its own clip player.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Animation;
class TypeRegistry;
}  // namespace engine

class ToggelMove : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);

    static constexpr const char* kRightState = "toggelmoveRight";
    static constexpr const char* kLeftState = "toggelmoveLeft";

    // The clip player of this object, taken at creation; empty when it has none.
    engine::Ref<engine::Animation> anim;

    void MoveRight();
    void MoveLeft();

    void OnCreate() override;
};
