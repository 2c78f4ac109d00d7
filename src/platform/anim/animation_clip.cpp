/*
 * Reads, writes and checks the contents of animation clip assets. The codecs turn the JSON of
 * single curves and events into values and back, and the clip's setters then enforce the rules on
 * whole lists: distinct curve names and events in time order. Registration binds those setters to
 * the fields, so loaded lists pass through them.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <set>

#include "platform/scene_io/object_reader.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

std::string Codec<AnimationClipCurve>::Expected() { return "a clip curve {\"name\": parameter, \"curve\": keys}"; }

void Codec<AnimationClipCurve>::Read(const Json& j, AnimationClipCurve& out, LoadContext& context) {
    const ObjectReader in(j, context, Expected(), {"name", "curve"});
    // Filled as a local and moved out at the end, so a read that throws leaves the caller's curve
    // unchanged.
    AnimationClipCurve c;
    c.name = in.RequiredName("name");
    in.Required("curve", c.curve);
    out = std::move(c);
}

Json Codec<AnimationClipCurve>::Write(const AnimationClipCurve& c) {
    return Json{{"name", c.name}, {"curve", Codec<AnimationCurve>::Write(c.curve)}};
}

std::string Codec<AnimationEvent>::Expected() {
    return "a clip event {\"time\": seconds, \"function\": operation, \"args\": [...]}";
}

void Codec<AnimationEvent>::Read(const Json& j, AnimationEvent& out, LoadContext& context) {
    const ObjectReader in(j, context, Expected(), {"time", "function", "args"});
    AnimationEvent e;
    in.Required("time", e.time);
    // Only the lower bound is checked; the clip's length is not known here.
    if (e.time < 0) in.Refuse("time", "0 seconds or later");
    e.function = in.RequiredName("function");
    // Left out, the arguments stay an empty list.
    if (const Json* args = in.Find("args")) {
        if (!args->is_array()) in.Refuse("args", "a list of arguments");
        e.args = *args;
    }
    out = std::move(e);
}

Json Codec<AnimationEvent>::Write(const AnimationEvent& e) {
    // The arguments are written even when empty, which Read accepts as well.
    return Json{{"time", e.time}, {"function", e.function}, {"args", e.args}};
}

void AnimationClip::SetCurves(std::vector<AnimationClipCurve> curves) {
    // The set holds views into the names in curves, so the list must not change until the loop is
    // done.
    std::set<std::string_view> seen;
    for (const AnimationClipCurve& c : curves)
        if (!seen.insert(c.name).second)
            throw FieldError("curves for different parameters; \"" + c.name + "\" comes twice");
    curves_ = std::move(curves);
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    // A stable sort keeps events of equal time in their given order: A at 0.5, B at 0.25 and C at
    // 0.5 become B, A, C.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    events_ = std::move(events);
}

// The pointer leads into curves_, so SetCurves makes it invalid.
const AnimationCurve* AnimationClip::FindCurve(std::string_view name) const {
    for (const AnimationClipCurve& c : curves_)
        if (c.name == name) return &c.curve;
    return nullptr;
}

void AnimationClip::Register(TypeRegistry& r) {
    // The name is read-only here, while curves and events go through their checking setters.
    r.Asset<AnimationClip>("AnimationClip")
        .ReadOnly("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("curves", &AnimationClip::curves, &AnimationClip::SetCurves)
        .Field("events", &AnimationClip::events, &AnimationClip::SetEvents);
}

}  // namespace engine
