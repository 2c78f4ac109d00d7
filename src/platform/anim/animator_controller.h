#pragma once
// An animator controller: the parameters and the layered state machines that an
// Animator runs. A data asset (JSON under content/assets/), shared by every animator
// that names it:
//
//   {"type": "AnimatorController", "name": "Soldier",
//    "parameters": [{"name": "Speed", "type": "Float"}, ...],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [...]}]}
//
// Clips are AnimationClip assets, named from an earlier file or the same file. Setting
// the layers checks them (state names, destinations, default states) and gives every
// parameter name they use a slot, so an animator finds its parameters once, when it
// takes the controller, and never by name while it plays.

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller_layer.h"
#include "platform/anim/animator_parameter.h"
#include "platform/scene_io/asset.h"

namespace engine {

class TypeRegistry;

class AnimatorController final : public Asset {
public:
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    // Throws FieldError when a name comes twice.
    void SetParameters(std::vector<AnimatorParameter> parameters);
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
    // Throws FieldError naming the layer and state when a name comes twice, a
    // transition or default state names no state, or there are no states.
    void SetLayers(std::vector<AnimatorControllerLayer> layers);

    int FindLayer(std::string_view name) const;  // -1 when there is none
    // Every parameter name the layers use (conditions, blends, speed multipliers, clip
    // curves), by slot.
    const std::vector<std::string>& slotNames() const { return slots_; }
    // Slots written by clip curves.
    const std::vector<int>& curveSlots() const { return curveSlots_; }
    // Bumped whenever the layers or parameters change, so animators bind again.
    unsigned revision() const { return revision_; }

    static void Register(TypeRegistry& registry);

private:
    int Slot(const std::string& name);

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
    std::vector<std::string> slots_;
    std::vector<int> curveSlots_;
    unsigned revision_ = 0;
};

}  // namespace engine
