#pragma once
// A transition from a state (or from any state) to another state of the same layer:
//
//   {"to": "Walk", "conditions": [...], "exitTime": 0.9, "duration": 0.25,
//    "fixedDuration": true, "offset": 0, "canTransitionToSelf": false}
//
// It fires when every condition holds and, when it has an exit time (a normalised
// time of its source state: 0.9 is 90 % of a lap), when the source's playback passes
// that time: every lap when the exit time is below 1, once otherwise. `duration` is the
// cross-fade in seconds (`fixedDuration` true, the default) or in laps of the source
// state; `offset` is where the destination starts, normalised. `canTransitionToSelf`
// (any-state transitions only, default true) lets it restart the state that plays.
// The triggers its conditions name are used up when it fires, and only then.

#include <string>
#include <vector>

#include "platform/anim/animator_condition.h"
#include "platform/scene_io/codec.h"

namespace engine {

struct AnimatorStateTransition {
    std::string destination;  // a state of the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    bool hasFixedDuration = true;
    float offset = 0;
    bool canTransitionToSelf = true;

    int destinationIndex = -1;  // set when the controller takes its layers
};

template <>
struct Codec<AnimatorStateTransition> {
    static std::string Expected();
    static void Read(const Json& j, AnimatorStateTransition& out, LoadContext& context);
    static Json Write(const AnimatorStateTransition& transition);
};

}  // namespace engine
