#pragma once
// One condition of a transition, on one parameter:
//
//   {"parameter": "Fire", "mode": "If"}                       a bool is true / a trigger is set
//   {"parameter": "IsDraw", "mode": "IfNot"}                  a bool is false
//   {"parameter": "Speed", "mode": "Greater", "threshold": 0.1}
//   {"parameter": "Movement", "mode": "Equals", "threshold": 2}
//
// Modes: "If", "IfNot", "Greater", "Less" (floats and ints), "Equals", "NotEqual"
// (ints). A condition on a parameter the animator does not have never holds.

#include <string>

#include "platform/scene_io/codec.h"

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;

    int slot = -1;  // the controller's parameter slot, set when the controller takes its layers
};

template <>
struct Codec<AnimatorCondition> {
    static std::string Expected();
    static void Read(const Json& j, AnimatorCondition& out, LoadContext& context);
    static Json Write(const AnimatorCondition& condition);
};

}  // namespace engine
