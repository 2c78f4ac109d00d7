#pragma once
// A state's blend of clips by float parameters:
//
//   {"type": "1D", "parameter": "Speed",
//    "children": [{"clip": "Idle", "threshold": 0}, {"clip": "Walk", "threshold": 1}]}
//   {"type": "2D", "parameter": "Direction", "parameterY": "Speed",
//    "children": [{"clip": "Idle", "position": [0, 0]}, {"clip": "Walk", "position": [0, 1]}, ...]}
//
// 1D weighs the two children around the parameter's value (the end ones outside the
// range); 2D weighs children by gradient bands over their positions, so a value at a
// child's position plays that child alone. A child's `timeScale` (default 1) speeds it.

#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/scene_io/codec.h"

namespace engine {

class AnimationClip;

enum class BlendTreeType { Simple1D, Freeform2D };

struct BlendTreeChild {
    std::shared_ptr<AnimationClip> clip;
    float threshold = 0;  // 1D
    Vector2 position;     // 2D
    float timeScale = 1;
};

struct BlendTree {
    BlendTreeType type = BlendTreeType::Simple1D;
    std::string parameter;   // x for 2D
    std::string parameterY;  // 2D only
    std::vector<BlendTreeChild> children;

    int slot = -1;  // parameter slots, set when the controller takes its layers
    int slotY = -1;

    // The weights of the children for these parameter values, summing to 1 (or all 0
    // without children). Allocation-free: `weights` has one entry per child.
    void Weigh(float x, float y, float* weights) const;
};

template <>
struct Codec<BlendTreeChild> {
    static std::string Expected();
    static void Read(const Json& j, BlendTreeChild& out, LoadContext& context);
    static Json Write(const BlendTreeChild& child);
};

template <>
struct Codec<BlendTree> {
    static std::string Expected();
    static void Read(const Json& j, BlendTree& out, LoadContext& context);
    static Json Write(const BlendTree& tree);
};

}  // namespace engine
