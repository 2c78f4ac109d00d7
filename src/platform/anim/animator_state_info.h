#pragma once
// What a layer of an animator plays, as GetCurrentAnimatorStateInfo and friends
// report it. The names view the controller's own strings: keep the info for the call,
// not past a change of controller.

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string_view name;  // empty when the layer plays nothing
    std::string_view tag;
    float normalizedTime = 0;   // laps played: 0.5 halfway through the first, 1.25 a quarter into the second
    float length = 0;           // seconds of one lap at speed 1
    float speed = 1;            // the state's speed
    float speedMultiplier = 1;  // its speed parameter's value (1 without one)
    bool loop = false;

    bool IsName(std::string_view state) const { return !name.empty() && name == state; }
    bool IsTag(std::string_view t) const { return !name.empty() && tag == t; }
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0;  // 0 at its start, 1 when done
    float duration = 0;        // seconds
};

}  // namespace engine
