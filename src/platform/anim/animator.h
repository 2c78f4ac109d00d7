#pragma once
// The animator of a character or a weapon: named parameters (ints, floats, bools and
// triggers) that game code sets and the animation reads. Parameters are declared in
// scene data or come into being the first time code sets them. Reading one that does
// not exist logs a warning and gives 0 / false. A name that exists is found without
// allocating, so setting parameters every frame is free of allocations.
//
// State machines plug in through the pass hook: the animation service calls it in the
// animation pass of every frame, for every enabled animator, with the frame time
// scaled by the animator's speed.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_parameter.h"
#include "platform/core/component.h"

namespace engine {

class AnimationService;
class TypeRegistry;

class Animator final : public Component {
public:
    using PassHook = std::function<void(Animator& animator, float deltaTime)>;

    Animator() = default;
    // Copies go through the registered fields, never with the service's bookkeeping.
    Animator(const Animator&) = delete;
    ~Animator() override;

    float speed = 1;  // scales the time the pass hook sees
    bool applyRootMotion = false;

    // --- parameters ----------------------------------------------------------------------
    // The declared parameters; setting them resets every value to its default and
    // forgets parameters made by code. Throws FieldError when a name comes twice.
    const std::vector<AnimatorParameter>& parameters() const { return declared_; }
    void SetParameters(std::vector<AnimatorParameter> parameters);
    // Every parameter with its current value in place of the default.
    std::vector<AnimatorParameter> CurrentValues() const;
    bool HasParameter(std::string_view name) const;
    std::size_t parameterCount() const { return values_.size(); }

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Triggers stay set until reset, or until a state machine uses them up.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    // --- the animation pass -------------------------------------------------------------
    void SetPassHook(PassHook hook) { hook_ = std::move(hook); }
    // Called by the animation service each frame with the game frame time.
    void Evaluate(float deltaTime);

    static void Register(TypeRegistry& registry);

private:
    friend class AnimationService;

    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };

    void OnEnable() override;
    void OnDisable() override;
    // The parameter to set: made when missing; null (warned) when of another type.
    Value* ForSet(std::string_view name, AnimatorParameterType type);
    // The parameter to read; null (warned) when missing or of another type.
    const Value* ForGet(std::string_view name, AnimatorParameterType type) const;
    void Mismatch(std::string_view name, AnimatorParameterType wanted, AnimatorParameterType actual) const;

    // Scripts and scene wiring pass names as strings.
    void SetIntegerNamed(const std::string& name, int value) { SetInteger(name, value); }
    int GetIntegerNamed(const std::string& name) const { return GetInteger(name); }
    void SetFloatNamed(const std::string& name, float value) { SetFloat(name, value); }
    float GetFloatNamed(const std::string& name) const { return GetFloat(name); }
    void SetBoolNamed(const std::string& name, bool value) { SetBool(name, value); }
    bool GetBoolNamed(const std::string& name) const { return GetBool(name); }
    void SetTriggerNamed(const std::string& name) { SetTrigger(name); }
    void ResetTriggerNamed(const std::string& name) { ResetTrigger(name); }
    bool GetTriggerNamed(const std::string& name) const { return GetTrigger(name); }

    std::vector<AnimatorParameter> declared_;
    std::map<std::string, Value, std::less<>> values_;  // std::less<> finds by string_view
    PassHook hook_;
    AnimationService* service_ = nullptr;  // set while the service evaluates this animator
};

}  // namespace engine
