/*
 * Reads and writes animator parameters as JSON, with the type spelled out as a name. Reading
 * matches that name against the same function that writing takes it from, so the two directions
 * agree on the spelling. The type then picks the one default field that is read or written; the
 * other defaults keep their initial values and never reach the JSON.
 */
#include "platform/anim/animator_parameter.h"

#include "platform/scene_io/object_reader.h"

namespace engine {

namespace {
// A type must be listed here for Read to recognise its name.
constexpr AnimatorParameterType kTypes[] = {AnimatorParameterType::Int, AnimatorParameterType::Float,
                                            AnimatorParameterType::Bool, AnimatorParameterType::Trigger};
}  // namespace

std::string_view AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    return "Float";
}

std::string Codec<AnimatorParameter>::Expected() {
    return "a parameter {\"name\": N, \"type\": \"Int\"|\"Float\"|\"Bool\"|\"Trigger\", \"default\": V}";
}

void Codec<AnimatorParameter>::Read(const Json& j, AnimatorParameter& out, LoadContext& context) {
    const ObjectReader in(j, context, Expected(), {"name", "type", "default"});
    // Filled as a local and moved out at the end, so an exception on the way leaves the caller's
    // parameter as it was.
    AnimatorParameter p;
    p.name = in.RequiredName("name");
    const std::string type = in.RequiredName("type");
    bool known = false;
    for (AnimatorParameterType t : kTypes)
        if (AnimatorParameterTypeName(t) == type) {
            p.type = t;
            known = true;
        }
    if (!known) in.Refuse("type", "\"Int\", \"Float\", \"Bool\" or \"Trigger\"; there is no type \"" + type + "\"");
    switch (p.type) {
        case AnimatorParameterType::Float: in.Optional("default", p.defaultFloat); break;
        case AnimatorParameterType::Int: in.Optional("default", p.defaultInt); break;
        case AnimatorParameterType::Bool:
        // Triggers share the bool default, so one may start out set.
        case AnimatorParameterType::Trigger: in.Optional("default", p.defaultBool); break;
    }
    out = std::move(p);
}

// The default is written even when it is 0 or false, which Read accepts just as well as a missing
// one.
Json Codec<AnimatorParameter>::Write(const AnimatorParameter& p) {
    Json j{{"name", p.name}, {"type", std::string(AnimatorParameterTypeName(p.type))}};
    switch (p.type) {
        case AnimatorParameterType::Float: j["default"] = p.defaultFloat; break;
        case AnimatorParameterType::Int: j["default"] = p.defaultInt; break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: j["default"] = p.defaultBool; break;
    }
    return j;
}

}  // namespace engine
