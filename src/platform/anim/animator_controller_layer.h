#pragma once
// A layer of an animator controller: its states, its default state and the
// transitions from any state.
//
//   {"name": "Base Layer", "defaultState": "Idle", "weight": 1, "ikPass": true,
//    "states": [...], "anyState": [...]}
//
// The first layer is the base and always weighs 1. `ikPass` runs the IK step for the
// layer; left out, it is on for the base layer and off for the others. The default
// state is the first one when left out.

#include <string>
#include <vector>

#include "platform/anim/animator_state.h"
#include "platform/anim/animator_state_transition.h"
#include "platform/scene_io/codec.h"

namespace engine {

struct AnimatorControllerLayer {
    std::string name;
    std::string defaultState;  // empty: the first state
    float defaultWeight = 1;
    int ikPass = -1;  // -1: on for the base layer only; 0 off; 1 on
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    int defaultIndex = 0;  // set when the controller takes its layers

    int FindState(std::string_view state) const;  // -1 when there is none
};

template <>
struct Codec<AnimatorControllerLayer> {
    static std::string Expected();
    static void Read(const Json& j, AnimatorControllerLayer& out, LoadContext& context);
    static Json Write(const AnimatorControllerLayer& layer);
};

}  // namespace engine
