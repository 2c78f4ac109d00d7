// The codecs of the controller's records: conditions, transitions, blend trees,
// states and layers.

#include <array>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_condition.h"
#include "platform/anim/animator_controller_layer.h"
#include "platform/anim/animator_state.h"
#include "platform/anim/animator_state_transition.h"
#include "platform/anim/blend_tree.h"
#include "platform/anim/detail/json_fields.h"

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, AnimatorConditionMode>, 6> kModes = {{
    {"If", AnimatorConditionMode::If},
    {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater},
    {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},
    {"NotEqual", AnimatorConditionMode::NotEqual},
}};

std::string_view ModeName(AnimatorConditionMode mode) {
    for (const auto& [name, m] : kModes)
        if (m == mode) return name;
    return "If";
}

Json WriteList(const auto& list) {
    Json a = Json::array();
    for (const auto& item : list) a.push_back(Codec<std::decay_t<decltype(item)>>::Write(item));
    return a;
}

}  // namespace

// --- conditions ------------------------------------------------------------------------

std::string Codec<AnimatorCondition>::Expected() {
    return "a condition {\"parameter\": name, \"mode\": \"If\"|\"IfNot\"|\"Greater\"|\"Less\"|\"Equals\"|"
           "\"NotEqual\", \"threshold\": number}";
}

void Codec<AnimatorCondition>::Read(const Json& j, AnimatorCondition& out, LoadContext& context) {
    detail::CheckKeys(j, {"parameter", "mode", "threshold"}, Expected());
    AnimatorCondition c;
    c.parameter = detail::RequiredName(j, "parameter", Expected());
    const std::string mode = detail::RequiredName(j, "mode", Expected());
    bool known = false;
    for (const auto& [name, m] : kModes)
        if (name == mode) {
            c.mode = m;
            known = true;
        }
    if (!known) throw FieldError(Expected() + "; there is no mode \"" + mode + "\"");
    detail::ReadKey(j, "threshold", c.threshold, context, Expected());
    out = std::move(c);
}

Json Codec<AnimatorCondition>::Write(const AnimatorCondition& c) {
    return Json{{"parameter", c.parameter}, {"mode", std::string(ModeName(c.mode))}, {"threshold", c.threshold}};
}

// --- transitions -----------------------------------------------------------------------

std::string Codec<AnimatorStateTransition>::Expected() {
    return "a transition {\"to\": state, \"conditions\": [...], \"exitTime\": t, \"duration\": seconds, "
           "\"fixedDuration\": true, \"offset\": t, \"canTransitionToSelf\": true}";
}

void Codec<AnimatorStateTransition>::Read(const Json& j, AnimatorStateTransition& out, LoadContext& context) {
    detail::CheckKeys(j, {"to", "conditions", "exitTime", "duration", "fixedDuration", "offset", "canTransitionToSelf"},
                      Expected());
    AnimatorStateTransition t;
    t.destination = detail::RequiredName(j, "to", Expected());
    detail::ReadKey(j, "conditions", t.conditions, context, Expected());
    t.hasExitTime = detail::ReadKey(j, "exitTime", t.exitTime, context, Expected());
    if (t.hasExitTime && t.exitTime < 0) throw FieldError(Expected() + " whose exit time is 0 or more");
    detail::ReadKey(j, "duration", t.duration, context, Expected());
    if (t.duration < 0) throw FieldError(Expected() + " whose duration is 0 or more");
    detail::ReadKey(j, "fixedDuration", t.hasFixedDuration, context, Expected());
    detail::ReadKey(j, "offset", t.offset, context, Expected());
    detail::ReadKey(j, "canTransitionToSelf", t.canTransitionToSelf, context, Expected());
    out = std::move(t);
}

Json Codec<AnimatorStateTransition>::Write(const AnimatorStateTransition& t) {
    Json j{{"to", t.destination},    {"conditions", WriteList(t.conditions)},
           {"duration", t.duration}, {"fixedDuration", t.hasFixedDuration},
           {"offset", t.offset},     {"canTransitionToSelf", t.canTransitionToSelf}};
    if (t.hasExitTime) j["exitTime"] = t.exitTime;
    return j;
}

// --- blend trees -----------------------------------------------------------------------

std::string Codec<BlendTreeChild>::Expected() {
    return "a blend child {\"clip\": name, \"threshold\": x} or {\"clip\": name, \"position\": [x, y]}";
}

void Codec<BlendTreeChild>::Read(const Json& j, BlendTreeChild& out, LoadContext& context) {
    detail::CheckKeys(j, {"clip", "threshold", "position", "timeScale"}, Expected());
    BlendTreeChild c;
    detail::ReadKey(j, "clip", c.clip, context, Expected(), true);
    detail::ReadKey(j, "threshold", c.threshold, context, Expected());
    detail::ReadKey(j, "position", c.position, context, Expected());
    detail::ReadKey(j, "timeScale", c.timeScale, context, Expected());
    out = std::move(c);
}

Json Codec<BlendTreeChild>::Write(const BlendTreeChild& c) {
    return Json{{"clip", Codec<std::shared_ptr<AnimationClip>>::Write(c.clip)},
                {"threshold", c.threshold},
                {"position", Codec<Vector2>::Write(c.position)},
                {"timeScale", c.timeScale}};
}

std::string Codec<BlendTree>::Expected() {
    return "a blend {\"type\": \"1D\"|\"2D\", \"parameter\": name, \"parameterY\": name, \"children\": [...]}";
}

void Codec<BlendTree>::Read(const Json& j, BlendTree& out, LoadContext& context) {
    detail::CheckKeys(j, {"type", "parameter", "parameterY", "children"}, Expected());
    BlendTree t;
    const std::string type = detail::RequiredName(j, "type", Expected());
    if (type == "1D")
        t.type = BlendTreeType::Simple1D;
    else if (type == "2D")
        t.type = BlendTreeType::Freeform2D;
    else
        throw FieldError(Expected() + "; there is no blend type \"" + type + "\"");
    t.parameter = detail::RequiredName(j, "parameter", Expected());
    if (t.type == BlendTreeType::Freeform2D) t.parameterY = detail::RequiredName(j, "parameterY", Expected());
    detail::ReadKey(j, "children", t.children, context, Expected(), true);
    if (t.children.empty()) throw FieldError(Expected() + " with at least one child");
    out = std::move(t);
}

Json Codec<BlendTree>::Write(const BlendTree& t) {
    Json j{{"type", t.type == BlendTreeType::Simple1D ? "1D" : "2D"},
           {"parameter", t.parameter},
           {"children", WriteList(t.children)}};
    if (t.type == BlendTreeType::Freeform2D) j["parameterY"] = t.parameterY;
    return j;
}

// --- states ------------------------------------------------------------------------------

std::string Codec<AnimatorState>::Expected() {
    return "a state {\"name\": N, \"tag\": T, \"clip\": name or \"blend\": {...}, \"speed\": s, "
           "\"speedParameter\": name, \"transitions\": [...]}";
}

void Codec<AnimatorState>::Read(const Json& j, AnimatorState& out, LoadContext& context) {
    detail::CheckKeys(j, {"name", "tag", "clip", "blend", "speed", "speedParameter", "transitions"}, Expected());
    AnimatorState s;
    s.name = detail::RequiredName(j, "name", Expected());
    detail::ReadKey(j, "tag", s.tag, context, Expected());
    detail::ReadKey(j, "clip", s.clip, context, Expected());
    if (j.contains("blend")) {
        if (s.clip) throw FieldError(Expected() + " with a clip or a blend, not both");
        BlendTree tree;
        detail::ReadKey(j, "blend", tree, context, Expected());
        s.blend = std::move(tree);
    }
    detail::ReadKey(j, "speed", s.speed, context, Expected());
    detail::ReadKey(j, "speedParameter", s.speedParameter, context, Expected());
    detail::ReadKey(j, "transitions", s.transitions, context, Expected());
    out = std::move(s);
}

Json Codec<AnimatorState>::Write(const AnimatorState& s) {
    Json j{{"name", s.name}, {"tag", s.tag}, {"speed", s.speed}, {"transitions", WriteList(s.transitions)}};
    if (s.clip) j["clip"] = s.clip->name;
    if (s.blend) j["blend"] = Codec<BlendTree>::Write(*s.blend);
    if (!s.speedParameter.empty()) j["speedParameter"] = s.speedParameter;
    return j;
}

// --- layers ------------------------------------------------------------------------------

std::string Codec<AnimatorControllerLayer>::Expected() {
    return "a layer {\"name\": N, \"defaultState\": state, \"weight\": w, \"ikPass\": true, \"states\": [...], "
           "\"anyState\": [...]}";
}

void Codec<AnimatorControllerLayer>::Read(const Json& j, AnimatorControllerLayer& out, LoadContext& context) {
    detail::CheckKeys(j, {"name", "defaultState", "weight", "ikPass", "states", "anyState"}, Expected());
    AnimatorControllerLayer l;
    l.name = detail::RequiredName(j, "name", Expected());
    detail::ReadKey(j, "defaultState", l.defaultState, context, Expected());
    detail::ReadKey(j, "weight", l.defaultWeight, context, Expected());
    bool ik = false;
    if (detail::ReadKey(j, "ikPass", ik, context, Expected())) l.ikPass = ik ? 1 : 0;
    detail::ReadKey(j, "states", l.states, context, Expected(), true);
    detail::ReadKey(j, "anyState", l.anyStateTransitions, context, Expected());
    out = std::move(l);
}

Json Codec<AnimatorControllerLayer>::Write(const AnimatorControllerLayer& l) {
    Json j{{"name", l.name},
           {"defaultState", l.defaultState},
           {"weight", l.defaultWeight},
           {"states", WriteList(l.states)},
           {"anyState", WriteList(l.anyStateTransitions)}};
    if (l.ikPass >= 0) j["ikPass"] = l.ikPass == 1;
    return j;
}

int AnimatorControllerLayer::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
