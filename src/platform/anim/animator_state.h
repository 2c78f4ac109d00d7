#pragma once
// A state of an animator layer: a clip or a blend tree, a speed, a tag and the
// transitions that leave it.
//
//   {"name": "Fire", "tag": "Attack", "clip": "RifleFire", "speed": 1.5,
//    "speedParameter": "FireRate", "transitions": [...]}
//   {"name": "Locomotion", "blend": {...}, "transitions": [...]}
//
// `speedParameter` names a float parameter that multiplies the speed. A state with no
// clip (or a clip of length 0) counts as one second long.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/animator_state_transition.h"
#include "platform/anim/blend_tree.h"
#include "platform/scene_io/codec.h"

namespace engine {

class AnimationClip;

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<AnimationClip> clip;
    std::optional<BlendTree> blend;  // in place of the clip
    float speed = 1;
    std::string speedParameter;  // empty: none
    std::vector<AnimatorStateTransition> transitions;

    int speedSlot = -1;  // set when the controller takes its layers
};

template <>
struct Codec<AnimatorState> {
    static std::string Expected();
    static void Read(const Json& j, AnimatorState& out, LoadContext& context);
    static Json Write(const AnimatorState& state);
};

}  // namespace engine
