#include "platform/anim/animator_parameter.h"

namespace engine {

namespace {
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
    if (!j.is_object()) throw FieldError(Expected());
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "type" && key != "default")
            throw FieldError(Expected() + "; \"" + key + "\" is not a key of a parameter");
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        throw FieldError(Expected() + " with a name");
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) throw FieldError(Expected() + " with a type");
    AnimatorParameter p;
    p.name = name->get<std::string>();
    bool known = false;
    for (AnimatorParameterType t : kTypes)
        if (AnimatorParameterTypeName(t) == type->get_ref<const std::string&>()) {
            p.type = t;
            known = true;
        }
    if (!known) throw FieldError(Expected() + "; there is no type \"" + type->get<std::string>() + "\"");
    if (auto d = j.find("default"); d != j.end()) {
        try {
            switch (p.type) {
                case AnimatorParameterType::Float: Codec<float>::Read(*d, p.defaultFloat, context); break;
                case AnimatorParameterType::Int: Codec<int>::Read(*d, p.defaultInt, context); break;
                case AnimatorParameterType::Bool:
                case AnimatorParameterType::Trigger: Codec<bool>::Read(*d, p.defaultBool, context); break;
            }
        } catch (const FieldError& e) {
            throw FieldError(Expected() + " whose default is " + e.what());
        }
    }
    out = std::move(p);
}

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
