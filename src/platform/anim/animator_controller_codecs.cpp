// The codecs of the controller's records: conditions, transitions, blend trees,
// states and layers.

#include <array>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_condition.h"
#include "platform/anim/animator_controller_layer.h"
#include "platform/anim/animator_state.h"
#include "platform/anim/animator_state_transition.h"
#include "platform/anim/blend_tree.h"
#include "platform/scene_io/object_reader.h"

namespace engine {

namespace {

// Read and ModeName share this table, so a new mode needs a row here to load and to save. The
// texts in Expected and in the refusal list the modes by hand and must be kept in step.
constexpr std::array<std::pair<std::string_view, AnimatorConditionMode>, 6> kModes = {{
    {"If", AnimatorConditionMode::If},
    {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater},
    {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},
    {"NotEqual", AnimatorConditionMode::NotEqual},
}};

// A mode without a row comes out as "If".
std::string_view ModeName(AnimatorConditionMode mode) {
    for (const auto& [name, m] : kModes)
        if (m == mode) return name;
    return "If";
}

// The loop variable is a const reference, so decay_t strips it down to the plain type that Codec
// is specialised for. An empty list gives an empty array, not null.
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

// Fills a local and moves it to `out` last, so an exception on the way leaves `out` as it was; the
// other Read functions here do the same. The slot keeps its -1 until the controller takes its
// layers.
void Codec<AnimatorCondition>::Read(const Json& j, AnimatorCondition& out, LoadContext& context) {
    const ObjectReader in(j, context, Expected(), {"parameter", "mode", "threshold"});
    AnimatorCondition c;
    c.parameter = in.RequiredName("parameter");
    const std::string mode = in.RequiredName("mode");
    // The flag is needed because c.mode already starts as If: without it a misspelt mode would
    // pass for "If".
    bool known = false;
    for (const auto& [name, m] : kModes)
        if (name == mode) {
            c.mode = m;
            known = true;
        }
    if (!known)
        in.Refuse("mode", "\"If\", \"IfNot\", \"Greater\", \"Less\", \"Equals\" or \"NotEqual\"; there is no mode \"" +
                              mode + "\"");
    in.Optional("threshold", c.threshold);
    out = std::move(c);
}

// The threshold is written for "If" and "IfNot" as well. The slot is left out, since it is worked
// out again from the parameter name when the layers are set.
Json Codec<AnimatorCondition>::Write(const AnimatorCondition& c) {
    return Json{{"parameter", c.parameter}, {"mode", std::string(ModeName(c.mode))}, {"threshold", c.threshold}};
}

// --- transitions -----------------------------------------------------------------------

std::string Codec<AnimatorStateTransition>::Expected() {
    return "a transition {\"to\": state, \"conditions\": [...], \"exitTime\": t, \"duration\": seconds, "
           "\"fixedDuration\": true, \"offset\": t, \"canTransitionToSelf\": true}";
}

void Codec<AnimatorStateTransition>::Read(const Json& j, AnimatorStateTransition& out, LoadContext& context) {
    const ObjectReader in(
        j, context, Expected(),
        {"to", "conditions", "exitTime", "duration", "fixedDuration", "offset", "canTransitionToSelf"});
    AnimatorStateTransition t;
    t.destination = in.RequiredName("to");
    in.Optional("conditions", t.conditions);
    // Giving the key is what switches the exit time on: "exitTime": 0 is an exit time of 0, while
    // leaving it out means there is none.
    t.hasExitTime = in.Optional("exitTime", t.exitTime);
    if (t.hasExitTime && t.exitTime < 0) in.Refuse("exitTime", "an exit time of 0 or more");
    // The sign is tested only for a duration that was given; 0 passes and -0.1 is refused.
    if (in.Optional("duration", t.duration) && t.duration < 0) in.Refuse("duration", "a duration of 0 or more");
    in.Optional("fixedDuration", t.hasFixedDuration);
    in.Optional("offset", t.offset);
    in.Optional("canTransitionToSelf", t.canTransitionToSelf);
    out = std::move(t);
}

Json Codec<AnimatorStateTransition>::Write(const AnimatorStateTransition& t) {
    Json j{{"to", t.destination},    {"conditions", WriteList(t.conditions)},
           {"duration", t.duration}, {"fixedDuration", t.hasFixedDuration},
           {"offset", t.offset},     {"canTransitionToSelf", t.canTransitionToSelf}};
    // Written only when in use, because Read takes the key's mere presence as having an exit time.
    if (t.hasExitTime) j["exitTime"] = t.exitTime;
    return j;
}

// --- blend trees -----------------------------------------------------------------------

std::string Codec<BlendTreeChild>::Expected() {
    return "a blend child {\"clip\": name, \"threshold\": x} or {\"clip\": name, \"position\": [x, y]}";
}

// A child is read without knowing its tree's type, so threshold and position are both optional
// here and neither is checked against "1D" or "2D".
void Codec<BlendTreeChild>::Read(const Json& j, BlendTreeChild& out, LoadContext& context) {
    const ObjectReader in(j, context, Expected(), {"clip", "threshold", "position", "timeScale"});
    BlendTreeChild c;
    in.Required("clip", c.clip);
    in.Optional("threshold", c.threshold);
    in.Optional("position", c.position);
    in.Optional("timeScale", c.timeScale);
    out = std::move(c);
}

// Both threshold and position are written, whichever of them the tree's type uses, so a saved
// child can hold more keys than the one it was loaded from.
Json Codec<BlendTreeChild>::Write(const BlendTreeChild& c) {
    return Json{{"clip", Codec<std::shared_ptr<AnimationClip>>::Write(c.clip)},
                {"threshold", c.threshold},
                {"position", Codec<Vector2>::Write(c.position)},
                {"timeScale", c.timeScale}};
}

std::string Codec<BlendTree>::Expected() {
    return "a blend {\"type\": \"1D\"|\"2D\", \"parameter\": name, \"parameterY\": name, \"children\": [...]}";
}

// The type comes first because it decides whether parameterY is required. A "1D" blend may still
// carry that key, but its value is not kept and Write drops it.
void Codec<BlendTree>::Read(const Json& j, BlendTree& out, LoadContext& context) {
    const ObjectReader in(j, context, Expected(), {"type", "parameter", "parameterY", "children"});
    BlendTree t;
    const std::string type = in.RequiredName("type");
    if (type == "1D")
        t.type = BlendTreeType::Simple1D;
    else if (type == "2D")
        t.type = BlendTreeType::Freeform2D;
    else
        in.Refuse("type", "\"1D\" or \"2D\"; there is no blend type \"" + type + "\"");
    t.parameter = in.RequiredName("parameter");
    if (t.type == BlendTreeType::Freeform2D) t.parameterY = in.RequiredName("parameterY");
    in.Required("children", t.children);
    // A list can be given and still be empty, so this is checked apart from the key being there.
    if (t.children.empty()) in.Refuse("children", "a blend with at least one child");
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

// The clip has to be read before the blend, since the test for having both looks at s.clip. A
// state with neither is accepted.
void Codec<AnimatorState>::Read(const Json& j, AnimatorState& out, LoadContext& context) {
    const ObjectReader in(j, context, Expected(),
                          {"name", "tag", "clip", "blend", "speed", "speedParameter", "transitions"});
    AnimatorState s;
    s.name = in.RequiredName("name");
    in.Optional("tag", s.tag);
    in.Optional("clip", s.clip);
    if (in.Has("blend")) {
        if (s.clip) in.Refuse("blend", "a clip or a blend, not both");
        // Read into a local first, so that s.blend stays empty for a state without a blend; the
        // controller and Write both test it to tell the kinds of state apart.
        BlendTree tree;
        in.Optional("blend", tree);
        s.blend = std::move(tree);
    }
    in.Optional("speed", s.speed);
    in.Optional("speedParameter", s.speedParameter);
    in.Optional("transitions", s.transitions);
    out = std::move(s);
}

// Clip, blend and speed parameter are written only when set. As Read refuses a clip together with
// a blend, a state that came from Read is written with at most one of them.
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

// Checks only the layer's own keys. Whether there are states, whether their names differ and
// whether the default state and destinations exist is left to AnimatorController::SetLayers, which
// sees the layer whole.
void Codec<AnimatorControllerLayer>::Read(const Json& j, AnimatorControllerLayer& out, LoadContext& context) {
    const ObjectReader in(j, context, Expected(), {"name", "defaultState", "weight", "ikPass", "states", "anyState"});
    AnimatorControllerLayer l;
    l.name = in.RequiredName("name");
    in.Optional("defaultState", l.defaultState);
    in.Optional("weight", l.defaultWeight);
    // ikPass has three cases: true gives 1, false gives 0, and without the key the layer keeps its
    // initial value. Going through a bool keeps "not stated" apart from a stated false.
    bool ik = false;
    if (in.Optional("ikPass", ik)) l.ikPass = ik ? 1 : 0;
    in.Required("states", l.states);
    in.Optional("anyState", l.anyStateTransitions);
    out = std::move(l);
}

Json Codec<AnimatorControllerLayer>::Write(const AnimatorControllerLayer& l) {
    Json j{{"name", l.name},
           {"defaultState", l.defaultState},
           {"weight", l.defaultWeight},
           {"states", WriteList(l.states)},
           {"anyState", WriteList(l.anyStateTransitions)}};
    // A negative value means the file said nothing, so the key is left out rather than written as
    // false.
    if (l.ikPass >= 0) j["ikPass"] = l.ikPass == 1;
    return j;
}

// Compares whole names in list order and returns the first match. SetLayers relies on the -1 to
// refuse unknown names, and rules out duplicates before it looks anything up, so there the match
// is unique.
int AnimatorControllerLayer::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
