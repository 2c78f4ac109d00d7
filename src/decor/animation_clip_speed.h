#pragma once
// Holds one trap clip at the scene's speed, whatever else sets it. The three traps of
// the levels each name their own clip, under their own registered name.

#include <string_view>

#include "platform/anim/animation.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class ClipSpeedHold : public engine::Component {
public:
    engine::Ref<engine::Animation> anim;
    float animSpeed = 0;

    void OnUpdate() override;

protected:
    explicit ClipSpeedHold(std::string_view clip) : clip_(clip) {}

private:
    std::string_view clip_;  // a literal of the subclass
};

// "blade_col1"
class AnimationClipSpeed final : public ClipSpeedHold {
public:
    AnimationClipSpeed() : ClipSpeedHold("blade_col1") {}
    static void Register(engine::TypeRegistry& r);
};

// "blade2"
class AnimationClipSpeed1 final : public ClipSpeedHold {
public:
    AnimationClipSpeed1() : ClipSpeedHold("blade2") {}
    static void Register(engine::TypeRegistry& r);
};

// "arm"
class AnimationClipSpeed2 final : public ClipSpeedHold {
public:
    AnimationClipSpeed2() : ClipSpeedHold("arm") {}
    static void Register(engine::TypeRegistry& r);
};
