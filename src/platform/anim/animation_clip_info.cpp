#include "platform/anim/animation_clip_info.h"

namespace engine {

std::string Codec<AnimationClipInfo>::Expected() { return "a clip {\"name\": N, \"length\": seconds, \"speed\": s}"; }

void Codec<AnimationClipInfo>::Read(const Json& j, AnimationClipInfo& out, LoadContext&) {
    if (!j.is_object()) throw FieldError(Expected());
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "length" && key != "speed")
            throw FieldError(Expected() + "; \"" + key + "\" is not a key of a clip");
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        throw FieldError(Expected() + " with a name");
    auto length = j.find("length");
    if (length == j.end() || !length->is_number() || length->get<double>() < 0)
        throw FieldError(Expected() + " with a length of 0 seconds or more");
    AnimationClipInfo clip;
    clip.name = name->get<std::string>();
    clip.length = length->get<float>();
    if (auto speed = j.find("speed"); speed != j.end()) {
        if (!speed->is_number()) throw FieldError(Expected() + " with a number as its speed");
        clip.speed = speed->get<float>();
    }
    out = std::move(clip);
}

Json Codec<AnimationClipInfo>::Write(const AnimationClipInfo& clip) {
    return Json{{"name", clip.name}, {"length", clip.length}, {"speed", clip.speed}};
}

}  // namespace engine
