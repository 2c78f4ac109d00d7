#pragma once
// A parameter an animator declares in scene data, with its starting value:
//
//   {"name": "Speed", "type": "Float", "default": 0.5}
//   {"name": "Fire", "type": "Trigger"}                   default 0 / false when left out
//
// Types: "Int", "Float", "Bool", "Trigger".

#include <string>
#include <string_view>

#include "platform/scene_io/codec.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

std::string_view AnimatorParameterTypeName(AnimatorParameterType type);  // "Float", "Int", ...

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // The one that matches the type counts.
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    bool operator==(const AnimatorParameter&) const = default;
};

template <>
struct Codec<AnimatorParameter> {
    static std::string Expected();
    static void Read(const Json& j, AnimatorParameter& out, LoadContext& context);
    static Json Write(const AnimatorParameter& parameter);
};

}  // namespace engine
