#pragma once
// A clip of an animator's state, as a data asset. Headless, a clip is its length, its
// loop flag, the float curves it writes to the animator's parameters and its events:
//
//   {"type": "AnimationClip", "name": "Walk", "length": 1.0, "loop": true,
//    "curves": [{"name": "IK Left Foot", "curve": [[0, 1], [0.5, 0], [1, 1]]}],
//    "events": [{"time": 0.25, "function": "Footstep", "args": []}]}
//
// Curves run over clip seconds. An event calls the operation `function` (registered,
// taking `args`) on the components of the animator's object, once each lap, when the
// clip's playback passes `time`. The windowed front end finds the poses by the name.

#include <string>
#include <vector>

#include "platform/math/animation_curve.h"
#include "platform/scene_io/asset.h"
#include "platform/scene_io/codec.h"

namespace engine {

class TypeRegistry;

struct AnimationClipCurve {
    std::string name;  // the float parameter it writes
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;        // clip seconds
    std::string function;  // a registered operation of a component on the animator's object
    Json args = Json::array();
};

template <>
struct Codec<AnimationClipCurve> {
    static std::string Expected();
    static void Read(const Json& j, AnimationClipCurve& out, LoadContext& context);
    static Json Write(const AnimationClipCurve& curve);
};

template <>
struct Codec<AnimationEvent> {
    static std::string Expected();
    static void Read(const Json& j, AnimationEvent& out, LoadContext& context);
    static Json Write(const AnimationEvent& event);
};

class AnimationClip final : public Asset {
public:
    float length = 1;  // seconds at speed 1
    bool loop = false;

    const std::vector<AnimationClipCurve>& curves() const { return curves_; }
    // Throws FieldError when a parameter name comes twice.
    void SetCurves(std::vector<AnimationClipCurve> curves);
    const std::vector<AnimationEvent>& events() const { return events_; }
    // Kept in time order.
    void SetEvents(std::vector<AnimationEvent> events);
    // The curve for parameter `name`; null when the clip has none.
    const AnimationCurve* FindCurve(std::string_view name) const;

    static void Register(TypeRegistry& registry);

private:
    std::vector<AnimationClipCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
