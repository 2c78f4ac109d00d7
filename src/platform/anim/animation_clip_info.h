#pragma once
// One clip of a clip player, as scene data names it:
//
//   {"name": "Reload", "length": 1.2, "speed": 1.5}      speed 1 when left out
//
// The windowed front end finds the poses by the name; the headless player needs only
// the length and the speed.

#include <string>

#include "platform/scene_io/codec.h"

namespace engine {

struct AnimationClipInfo {
    std::string name;
    float length = 0;  // seconds at speed 1
    float speed = 1;   // negative plays backwards; 0 holds the first pose for ever

    bool operator==(const AnimationClipInfo&) const = default;
};

template <>
struct Codec<AnimationClipInfo> {
    static std::string Expected();
    static void Read(const Json& j, AnimationClipInfo& out, LoadContext& context);
    static Json Write(const AnimationClipInfo& clip);
};

}  // namespace engine
