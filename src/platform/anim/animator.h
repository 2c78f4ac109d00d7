#pragma once
// The animator of a character or a weapon: named parameters (ints, floats, bools and
// triggers) that game code sets, and the controller's layered state machines that play
// from them. Parameters are declared in scene data or by the controller, or come into
// being the first time code sets them. Reading one that does not exist logs a warning
// and gives 0 / false. A name that exists is found without allocating, so setting
// parameters every frame is free of allocations.
//
// The animation pass (AnimationService) runs an enabled animator's state machines, the
// root-motion step (OnAnimationMove) and the IK steps (OnAnimationIK(layer)) of the
// components on its object, and its IK solver; IK goals are set only inside the IK step.
// A disabled animator runs none of it. The order across animators: docs/engine.md,
// "Animation state machines".
//
// Play and CrossFade are requests: the layer takes them at its next pass, so every
// component of a frame sees the same state until the animation pass.

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_parameter.h"
#include "platform/anim/animator_state_info.h"
#include "platform/anim/human_body_bones.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

class AnimationClip;
class AnimationService;
class AnimatorController;
class Avatar;
class Transform;
class TypeRegistry;
struct AnimationEvent;
struct AnimatorState;
struct BlendTree;
struct AnimatorStateTransition;

class Animator final : public Component {
public:
    using PassHook = std::function<void(Animator& animator, float deltaTime)>;
    // Play / CrossFade without a start time: a state already playing carries on, any
    // other starts at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    // Copies go through the registered fields, never with the service's bookkeeping.
    Animator(const Animator&) = delete;
    ~Animator() override;

    float speed = 1;  // scales the time the state machines see
    bool applyRootMotion = false;

    // --- the controller and the rig -------------------------------------------------------
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Takes the controller's parameters (keeping the values of same-named ones) and
    // starts every layer in its default state at the next pass; null stops playing.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<Avatar>& avatar() const { return avatar_; }
    void SetAvatar(std::shared_ptr<Avatar> avatar);
    bool isHuman() const;
    // The child object mapped to `bone`; null when unmapped or missing.
    Transform* GetBoneTransform(HumanBodyBones bone) const;

    // --- layers ---------------------------------------------------------------------------
    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string_view GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;  // -1 when there is none
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // the base layer always weighs 1
    bool HasState(int layer, std::string_view state) const;

    // --- playing --------------------------------------------------------------------------
    // Goes to `state` on `layer` (-1: the first layer that has it) at `normalizedTime`.
    // An unknown state logs a warning and changes nothing. Cancels a cross-fade.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    // Cross-fades to `state` over `normalizedTransitionDuration` laps of the state
    // that plays.
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    // Cross-fades over `seconds`.
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float normalizedTimeOffset = kKeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a cross-fade goes to; empty outside a cross-fade.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // --- root motion ----------------------------------------------------------------------
    // This frame's motion of the root by the clips (none, headless), for root-motion
    // steps that place the object themselves.
    Vector3 deltaPosition() const { return deltaPosition_; }
    Quaternion deltaRotation() const { return deltaRotation_; }
    // Moves the object by this frame's root motion.
    void ApplyBuiltinRootMotion();

    // --- IK goals (inside an IK step only; elsewhere a warning, and nothing changes) --------
    // Goals start each frame at weight 0; the solver blends from the animated pose by
    // the weights. Positions and rotations are in world space.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    // The goal as set this frame, else the limb end's own placement.
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    // Turns chest, head and eyes toward the look-at position: `weight` scales them all;
    // `clampWeight` limits how far (0 free, 0.5 up to 90 degrees, 1 not at all).
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);
    void SetLookAtPosition(const Vector3& position);
    bool inIKPass() const { return inIK_; }

    // --- parameters ----------------------------------------------------------------------
    // The declared parameters; setting them resets every value to its default (the
    // controller's too) and forgets parameters made by code. Throws FieldError when a
    // name comes twice.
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
    // Triggers stay set until reset, or until a transition that fires on them uses them up.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    // --- the animation pass (for the service and tests) ---------------------------------
    void SetPassHook(PassHook hook) { hook_ = std::move(hook); }
    // The state machines, with the game frame time (scaled here by `speed`).
    void Evaluate(float deltaTime);
    // The root-motion step of the components on this object.
    void RunMoveStep();
    // The IK steps of the components on this object, then the solver.
    void RunIKSteps();

    static void Register(TypeRegistry& registry);

private:
    friend class AnimationService;

    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // One state playing on a layer.
    struct Playing {
        int state = -1;
        float time = 0;      // normalised
        float previous = 0;  // normalised, before this pass's advance
        bool fresh = true;   // entered since the last advance: its time-0 events are due
    };
    struct Request {
        int state = -1;
        float time = kKeepTime;
        float fade = -1;  // seconds; < 0 plays at once
        bool fadeInLaps = false;
    };
    struct Layer {
        Playing current;
        Playing next;  // state -1 outside a cross-fade
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
        bool started = false;
        Request request;
    };
    struct IKGoalState {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0;
        float rotationWeight = 0;
        bool positionSet = false;
        bool rotationSet = false;
    };
    struct LookAt {
        Vector3 position;
        float weight = 0, body = 0, head = 1, eyes = 0, clamp = 0.5f;
    };

    void OnEnable() override;
    void OnDisable() override;
    // The parameter by name, or null: a short flat list walked by length first, since
    // components set their handful of parameters by name every frame.
    Value* Lookup(std::string_view name) const;
    // The parameter to set: made when missing; null (warned) when of another type.
    Value* ForSet(std::string_view name, AnimatorParameterType type);
    // The parameter to read; null (warned) when missing or of another type.
    const Value* ForGet(std::string_view name, AnimatorParameterType type) const;
    void Mismatch(std::string_view name, AnimatorParameterType wanted, AnimatorParameterType actual) const;

    // State machines (animator_playback.cpp).
    void AddControllerParameters();
    void ResetPlayback();  // every layer starts again in its default state at the next pass
    void BindSlots();      // finds the controller's parameters again after the set changed
    void EvaluateLayer(int index, float deltaTime);
    void TakeRequest(int index);
    void Enter(Playing& playing, int state, float time);
    void StartFade(Layer& layer, int state, float time, float seconds);
    void Advance(int layer, Playing& playing, float deltaTime);
    void QueueEvents(const AnimationClip& clip, const Playing& playing);
    bool TryTransitions(int layer);
    bool Holds(const AnimatorStateTransition& transition, const Playing& from, bool anyState) const;
    void Fire(int layer, const AnimatorStateTransition& transition);
    float StateLength(const AnimatorState& state) const;
    float StateSpeed(const AnimatorState& state) const;
    float SlotFloat(int slot, float fallback) const;
    // Fills weights_ for the tree at its parameters' current values; a tree weighed
    // again at the same values in a pass keeps what weights_ holds.
    void WeighTree(const BlendTree& tree) const;
    const AnimatorState* StateOf(int layer, const Playing& playing) const;
    AnimatorStateInfo InfoOf(int layer, const Playing& playing) const;
    bool FindStateRequest(std::string_view state, int& layer, int& index, const char* caller) const;
    void Ask(std::string_view state, int layer, float time, float fade, bool fadeInLaps, const char* caller);
    template <class F>
    void ForEachClip(int layer, const Playing& playing, float weight, F&& f) const;
    void WriteCurves();
    void CallEvent(const AnimationEvent& event);

    // The rig and IK (animator_ik.cpp).
    void BindBones() const;
    bool IKAllowed(const char* what) const;
    void ResetGoals();
    void RestorePose();
    void Solve();
    void SolveLimb(AvatarIKGoal goal, HumanBodyBones upper, HumanBodyBones lower, HumanBodyBones end);
    void SolveLookAt();
    void Save(HumanBodyBones bone, Transform& t);
    // The solver's view of the rig: world placements composed down the mapped bones
    // once per solve, rather than asked of each bone's whole chain again and again.
    struct BonePose {
        Vector3 position;
        Quaternion rotation;
        float scale = 1;
    };
    const BonePose& Pose(HumanBodyBones bone);
    const BonePose* ComposedFrom(HumanBodyBones bone);  // the parent's pose, when it composes down to this one
    void SetLocal(HumanBodyBones bone, Transform& t, const Quaternion& local);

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
    void PlayNamed(const std::string& state) { Play(state); }
    void PlayOnLayer(const std::string& state, int layer) { Play(state, layer); }
    void PlayAt(const std::string& state, int layer, float time) { Play(state, layer, time); }
    void CrossFadeNamed(const std::string& state, float duration) { CrossFade(state, duration); }
    void CrossFadeOnLayer(const std::string& state, float duration, int layer) { CrossFade(state, duration, layer); }
    void CrossFadeFixedNamed(const std::string& state, float seconds) { CrossFadeInFixedTime(state, seconds); }
    std::string StateName(int layer) const { return std::string(GetCurrentAnimatorStateInfo(layer).name); }
    std::string StateTag(int layer) const { return std::string(GetCurrentAnimatorStateInfo(layer).tag); }
    float StateTime(int layer) const { return GetCurrentAnimatorStateInfo(layer).normalizedTime; }
    bool IsInStateNamed(int layer, const std::string& state) const {
        return GetCurrentAnimatorStateInfo(layer).IsName(state);
    }
    std::string BaseStateName() const { return StateName(0); }
    std::string BaseStateTag() const { return StateTag(0); }
    float BaseStateTime() const { return StateTime(0); }
    bool BaseInTransition() const { return IsInTransition(0); }

    std::vector<AnimatorParameter> declared_;
    std::map<std::string, Value, std::less<>> values_;  // std::less<> finds by string_view
    struct Named {
        std::string_view name;  // the map's key
        Value* value;
    };
    mutable std::vector<Named> lookup_;  // values_ flat, made again when values_ changes
    mutable bool lookupStale_ = true;
    PassHook hook_;
    AnimationService* service_ = nullptr;  // set while the service evaluates this animator

    std::shared_ptr<AnimatorController> controller_;
    unsigned boundRevision_ = 0;
    std::vector<Value*> slots_;  // by the controller's slot; null when missing
    bool slotsStale_ = true;
    std::vector<Layer> layers_;
    mutable std::vector<float> weights_;  // scratch for blend trees, one per child of the largest
    struct Weighed {
        const BlendTree* tree = nullptr;
        unsigned revision = 0;  // of the controller the tree is in
        float x = 0, y = 0;
    };
    mutable Weighed weighed_;                           // what weights_ holds
    std::vector<const AnimationEvent*> pendingEvents_;  // called once the layers have played
    std::vector<float> curveValues_;                    // scratch of WriteCurves: totals, then one layer's
    std::vector<bool> curveHas_;
    Vector3 deltaPosition_;
    Quaternion deltaRotation_ = Quaternion::identity();

    std::shared_ptr<Avatar> avatar_;
    mutable std::array<Ref<Transform>, kHumanBoneCount> bones_;
    mutable bool bonesBound_ = false;
    std::array<IKGoalState, kIKGoalCount> goals_;
    LookAt lookAt_;
    struct ClampLimit {
        float limit = -1;  // radians; a look-at's clamp stays put, so its cosine and sine are kept
        float cos = 0, sin = 0;
    };
    ClampLimit clampLimit_;
    bool inIK_ = false;
    bool ikUsed_ = false;                                // a goal or look-at was set this frame
    std::array<Quaternion, kHumanBoneCount> savedPose_;  // local rotations before the solver turned them
    std::array<bool, kHumanBoneCount> turned_{};
    mutable std::array<int, kHumanBoneCount> parentBone_{};      // the mapped bone that is its parent; -1 none
    mutable std::array<unsigned, kHumanBoneCount> ancestors_{};  // bit per mapped bone above it
    mutable std::array<unsigned, kHumanBoneCount> stales_{};     // its bit and those of the mapped bones below it
    mutable bool uniformRig_ = false;                            // no bone scaled unevenly: poses compose
    std::array<BonePose, kHumanBoneCount> poses_;
    unsigned posesValid_ = 0;  // bit per bone
};

}  // namespace engine
