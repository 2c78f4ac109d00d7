/*
 * Holds an animator's named, typed parameters and connects it to its controller, its avatar and
 * the animation service. Setters go through ForSet and most getters through ForGet, and both find
 * the value with Lookup, which searches a flat copy of the map's entries. Changes to the set of
 * names must raise lookupStale_ so that this copy is rebuilt, and slotsStale_ for the controller's
 * side. The service tracks the animator from OnEnable to OnDisable.
 */
#include "platform/anim/animator.h"

#include "platform/anim/animation_service.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/avatar.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

Animator::~Animator() {
    // The service clears service_ when it goes first, and so does Untrack, so this does nothing
    // after either.
    if (service_) service_->Untrack(*this);
}

// Values are built apart from the members, so a duplicate name throws before anything changes. On
// success each declared parameter goes back to its default, and parameters made by a setter call
// are dropped. The controller's own are added again at the end.
void Animator::SetParameters(std::vector<AnimatorParameter> parameters) {
    std::map<std::string, Value, std::less<>> values;
    for (const AnimatorParameter& p : parameters) {
        Value v;
        v.type = p.type;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        if (!values.emplace(p.name, v).second)
            throw FieldError("parameters with different names; \"" + p.name + "\" comes twice");
    }
    declared_ = std::move(parameters);
    values_ = std::move(values);
    lookupStale_ = true;
    AddControllerParameters();
}

// Adds the controller's parameters that are not there yet. A name already present keeps its type
// and current value: with "Speed" declared at 2, a controller default of 1 is ignored. A different
// type brings a warning and nothing else.
void Animator::AddControllerParameters() {
    slotsStale_ = true;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) {
        auto it = values_.find(p.name);
        if (it == values_.end()) {
            Value v;
            v.type = p.type;
            v.f = p.defaultFloat;
            v.i = p.defaultInt;
            v.b = p.defaultBool;
            values_.emplace(p.name, v);
            lookupStale_ = true;
        } else if (it->second.type != p.type) {
            Mismatch(p.name, p.type, it->second.type);
        }
    }
}

// Parameters that came from the previous controller stay in values_; nothing here removes them.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    boundRevision_ = controller_ ? controller_->revision() : 0;
    AddControllerParameters();
    ResetPlayback();
}

void Animator::SetAvatar(std::shared_ptr<Avatar> avatar) {
    // Runs while the old avatar is still in place; the bones are marked unbound only after the
    // exchange.
    RestorePose();
    avatar_ = std::move(avatar);
    bonesBound_ = false;
}

bool Animator::isHuman() const { return avatar_ && avatar_->isHuman(); }

// A snapshot in name order of the values as they are now, including parameters that were never
// declared but made by a setter.
std::vector<AnimatorParameter> Animator::CurrentValues() const {
    std::vector<AnimatorParameter> out;
    out.reserve(values_.size());
    for (const auto& [name, v] : values_) out.push_back({name, v.type, v.f, v.i, v.b});
    return out;
}

bool Animator::HasParameter(std::string_view name) const { return Lookup(name) != nullptr; }

// Rebuilds the flat list when it is stale, then scans it. The entries point at the values inside
// values_, so a write through the result changes the real parameter. Adding a name without raising
// lookupStale_ would leave it unfound.
Animator::Value* Animator::Lookup(std::string_view name) const {
    if (lookupStale_) {
        lookupStale_ = false;
        lookup_.clear();
        for (auto& [key, value] : values_) lookup_.push_back({key, const_cast<Value*>(&value)});
    }
    // Length and first letter are compared before the whole name, so "Run" is told from "Walk" by
    // length and from "Hit" by its first letter. The empty test keeps name[0] from being read on
    // an empty name.
    for (const Named& n : lookup_)
        if (n.name.size() == name.size() && (name.empty() || n.name[0] == name[0]) && n.name == name) return n.value;
    return nullptr;
}

void Animator::Mismatch(std::string_view name, AnimatorParameterType wanted, AnimatorParameterType actual) const {
    if (!attached()) return;
    log().Warning("The animator parameter \"" + std::string(name) + "\" is " +
                      std::string(AnimatorParameterTypeName(actual)) + ", not " +
                      std::string(AnimatorParameterTypeName(wanted)),
                  this);
}

// Setting an unknown name creates it with the setter's type: SetInteger("Ammo", 5) makes an Int. A
// later SetFloat("Ammo", 1) logs a warning, gets null and leaves the 5 in place.
Animator::Value* Animator::ForSet(std::string_view name, AnimatorParameterType type) {
    Value* found = Lookup(name);
    if (!found) {
        Value v;
        v.type = type;
        slotsStale_ = true;  // a controller may read it
        lookupStale_ = true;
        // Map entries do not move when others are added, so the pointer stays good after later
        // inserts.
        return &values_.emplace(std::string(name), v).first->second;
    }
    if (found->type != type) {
        Mismatch(name, type, found->type);
        return nullptr;
    }
    return found;
}

// Reading never creates a parameter. An unknown name or a wrong type gives null, which the getters
// turn into 0 or false.
const Animator::Value* Animator::ForGet(std::string_view name, AnimatorParameterType type) const {
    const Value* found = Lookup(name);
    if (!found) {
        if (attached()) log().Warning("The animator has no parameter \"" + std::string(name) + "\"", this);
        return nullptr;
    }
    if (found->type != type) {
        Mismatch(name, type, found->type);
        return nullptr;
    }
    return found;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = ForSet(name, AnimatorParameterType::Int)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = ForGet(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = ForSet(name, AnimatorParameterType::Float)) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = ForGet(name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = ForSet(name, AnimatorParameterType::Bool)) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = ForGet(name, AnimatorParameterType::Bool);
    return v && v->b;
}
// Triggers share the bool storage with Bool parameters, but the type check keeps them apart:
// SetBool on a trigger is refused with a warning.
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = ForSet(name, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    // Resetting is not setting: it makes no parameter.
    Value* found = Lookup(name);
    if (!found) {
        if (attached()) log().Warning("The animator has no parameter \"" + std::string(name) + "\"", this);
        return;
    }
    if (found->type != AnimatorParameterType::Trigger) {
        Mismatch(name, AnimatorParameterType::Trigger, found->type);
        return;
    }
    found->b = false;
}
// Looking at a trigger does not use it up; it stays set.
bool Animator::GetTrigger(std::string_view name) const {
    const Value* v = ForGet(name, AnimatorParameterType::Trigger);
    return v && v->b;
}

void Animator::OnEnable() {
    // Playback is reset before the service can evaluate the animator. Tracking one that is already
    // tracked changes nothing.
    ResetPlayback();
    AnimationService::Of(runtime()).Track(*this);
}

void Animator::OnDisable() {
    RestorePose();
    // The service may already be gone, in which case service_ is null.
    if (service_) service_->Untrack(*this);
}

void Animator::Register(TypeRegistry& r) {
    // Scene data may give parameters and controller in either order, since both setters end up
    // adding the controller's missing parameters. "parameters" is the declared list with its
    // defaults, "values" the live state. Play and CrossFade are registered several times under one
    // name, each with a different function behind it.
    r.Component<Animator>("Animator")
        .Field("parameters", &Animator::parameters, &Animator::SetParameters)
        .Field("controller", &Animator::controller, &Animator::SetController)
        .Field("avatar", &Animator::avatar, &Animator::SetAvatar)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .ReadOnly("values", &Animator::CurrentValues)
        .ReadOnly("parameterCount", &Animator::parameterCount)
        .ReadOnly("isHuman", &Animator::isHuman)
        .ReadOnly("layerCount", &Animator::layerCount)
        .ReadOnly("stateName", &Animator::BaseStateName)
        .ReadOnly("stateTag", &Animator::BaseStateTag)
        .ReadOnly("normalizedTime", &Animator::BaseStateTime)
        .ReadOnly("isInTransition", &Animator::BaseInTransition)
        .Operation("SetInteger", &Animator::SetIntegerNamed)
        .Operation("GetInteger", &Animator::GetIntegerNamed)
        .Operation("SetFloat", &Animator::SetFloatNamed)
        .Operation("GetFloat", &Animator::GetFloatNamed)
        .Operation("SetBool", &Animator::SetBoolNamed)
        .Operation("GetBool", &Animator::GetBoolNamed)
        .Operation("SetTrigger", &Animator::SetTriggerNamed)
        .Operation("ResetTrigger", &Animator::ResetTriggerNamed)
        .Operation("GetTrigger", &Animator::GetTriggerNamed)
        .Operation("Play", &Animator::PlayNamed)
        .Operation("Play", &Animator::PlayOnLayer)
        .Operation("Play", &Animator::PlayAt)
        .Operation("CrossFade", &Animator::CrossFadeNamed)
        .Operation("CrossFade", &Animator::CrossFadeOnLayer)
        .Operation("CrossFadeInFixedTime", &Animator::CrossFadeFixedNamed)
        .Operation("GetStateName", &Animator::StateName)
        .Operation("GetStateTag", &Animator::StateTag)
        .Operation("GetNormalizedTime", &Animator::StateTime)
        .Operation("IsInState", &Animator::IsInStateNamed)
        .Operation("IsInTransition", &Animator::IsInTransition)
        .Operation("GetLayerWeight", &Animator::GetLayerWeight)
        .Operation("SetLayerWeight", &Animator::SetLayerWeight);
}

}  // namespace engine
