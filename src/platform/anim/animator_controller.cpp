/*
 * Checks an animator controller's parameters and layers as they are set, and turns the names
 * inside them into numbers. SetLayers works on its own copy in two passes: the first refuses bad
 * names and resolves default states and destinations to state indices, the second gives each
 * parameter name a slot. Only then does the copy become the controller's layers and the revision
 * goes up. Slots belong to one set of layers, so setting the layers numbers them afresh.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <set>

#include "platform/anim/animation_clip.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

// The duplicate check finishes before anything is stored, so a refused list leaves the old
// parameters and the revision as they were.
void AnimatorController::SetParameters(std::vector<AnimatorParameter> parameters) {
    std::set<std::string_view> seen;
    for (const AnimatorParameter& p : parameters)
        if (!seen.insert(p.name).second)
            throw FieldError("parameters with different names; \"" + p.name + "\" comes twice");
    parameters_ = std::move(parameters);
    ++revision_;
}

// Finds the name or appends it, so slots follow first use: "Speed", "Fire", "Speed" give 0, 1, 0.
// An index stays valid until SetLayers clears the list.
int AnimatorController::Slot(const std::string& name) {
    auto it = std::find(slots_.begin(), slots_.end(), name);
    if (it != slots_.end()) return static_cast<int>(it - slots_.begin());
    slots_.push_back(name);
    return static_cast<int>(slots_.size()) - 1;
}

void AnimatorController::SetLayers(std::vector<AnimatorControllerLayer> layers) {
    std::set<std::string_view> layerNames;
    for (AnimatorControllerLayer& layer : layers) {
        const std::string where = "layer \"" + layer.name + "\"";
        if (!layerNames.insert(layer.name).second)
            throw FieldError("layers with different names; \"" + layer.name + "\" comes twice");
        if (layer.states.empty()) throw FieldError(where + " with at least one state");
        std::set<std::string_view> stateNames;
        for (const AnimatorState& s : layer.states)
            if (!stateNames.insert(s.name).second)
                throw FieldError(where + " with different state names; \"" + s.name + "\" comes twice");
        // An empty default means the first state; a name that is not found gives -1 and is refused
        // just below.
        layer.defaultIndex = layer.defaultState.empty() ? 0 : layer.FindState(layer.defaultState);
        if (layer.defaultIndex < 0)
            throw FieldError(where + " whose default state is one of its states; there is no \"" + layer.defaultState +
                             "\"");
        // Destinations are looked up in the transition's own layer only, so a transition cannot
        // lead to another layer.
        auto resolve = [&](AnimatorStateTransition& t, const std::string& from) {
            t.destinationIndex = layer.FindState(t.destination);
            if (t.destinationIndex < 0)
                throw FieldError(where + ": the transition from " + from + " to a state of the layer; there is no \"" +
                                 t.destination + "\"");
        };
        for (AnimatorState& s : layer.states)
            for (AnimatorStateTransition& t : s.transitions) resolve(t, "\"" + s.name + "\"");
        for (AnimatorStateTransition& t : layer.anyStateTransitions) resolve(t, "any state");
    }

    // Slots for every parameter name the layers read or write.
    slots_.clear();
    // Cleared together with slots_, because its entries are indices into that list.
    curveSlots_.clear();
    // Clips that share a curve name share its slot, and the slot is listed once. A state or blend
    // child without a clip adds nothing.
    auto curvesOf = [&](const std::shared_ptr<AnimationClip>& clip) {
        if (!clip) return;
        for (const AnimationClipCurve& c : clip->curves()) {
            const int slot = Slot(c.name);
            if (std::find(curveSlots_.begin(), curveSlots_.end(), slot) == curveSlots_.end())
                curveSlots_.push_back(slot);
        }
    };
    auto conditionsOf = [&](std::vector<AnimatorStateTransition>& transitions) {
        for (AnimatorStateTransition& t : transitions)
            for (AnimatorCondition& c : t.conditions) c.slot = Slot(c.parameter);
    };
    for (AnimatorControllerLayer& layer : layers) {
        conditionsOf(layer.anyStateTransitions);
        for (AnimatorState& s : layer.states) {
            conditionsOf(s.transitions);
            // -1 marks a state without a speed parameter; asking Slot for the empty name would add
            // a nameless slot.
            s.speedSlot = s.speedParameter.empty() ? -1 : Slot(s.speedParameter);
            curvesOf(s.clip);
            if (s.blend) {
                s.blend->slot = Slot(s.blend->parameter);
                // A 1D tree gets -1 here, even if it carries a second parameter name.
                s.blend->slotY = s.blend->type == BlendTreeType::Freeform2D ? Slot(s.blend->parameterY) : -1;
                for (const BlendTreeChild& c : s.blend->children) curvesOf(c.clip);
            }
        }
    }
    layers_ = std::move(layers);
    ++revision_;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Register(TypeRegistry& r) {
    // Both lists are registered with their setters, so values set through these fields pass the
    // same checks and raise the revision too.
    r.Asset<AnimatorController>("AnimatorController")
        .ReadOnly("name", &AnimatorController::name)
        .Field("parameters", &AnimatorController::parameters, &AnimatorController::SetParameters)
        .Field("layers", &AnimatorController::layers, &AnimatorController::SetLayers);
}

}  // namespace engine
