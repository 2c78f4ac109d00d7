/*
 * Converts one clip entry of a clip player between JSON and its struct; name and length are
 * required, speed is not.
 */
#include "platform/anim/animation_clip_info.h"

#include "platform/scene_io/object_reader.h"

namespace engine {

std::string Codec<AnimationClipInfo>::Expected() { return "a clip {\"name\": N, \"length\": seconds, \"speed\": s}"; }

void Codec<AnimationClipInfo>::Read(const Json& j, AnimationClipInfo& out, LoadContext& context) {
    const ObjectReader in(j, context, Expected(), {"name", "length", "speed"});
    AnimationClipInfo clip;
    clip.name = in.RequiredName("name");
    in.Required("length", clip.length);
    // Zero is allowed. Speed has no such check, since negative and zero speeds have meanings of
    // their own.
    if (clip.length < 0) in.Refuse("length", "a length of 0 seconds or more");
    in.Optional("speed", clip.speed);
    out = std::move(clip);
}

Json Codec<AnimationClipInfo>::Write(const AnimationClipInfo& clip) {
    return Json{{"name", clip.name}, {"length", clip.length}, {"speed", clip.speed}};
}

}  // namespace engine
