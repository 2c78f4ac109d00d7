#pragma once

#include <cstddef>
#include <cstdint>
// Component: the base of every behaviour on a scene object. A component overrides the
// steps it uses; the runtime calls them in the order of the frame (see runtime.h).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {

class Collider;
class GameObject;
class Log;
class PrefsStore;
class Random;
class Runtime;
class Time;
class Transform;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
public:
    Component() = default;
    // Copies settings only: the copy belongs to no object and has run no step yet.
    Component(const Component& other);
    ~Component() override;

    // --- where it lives -------------------------------------------------------------
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Runtime& runtime() const;
    bool attached() const { return gameObject_ != nullptr; }
    std::string_view displayName() const override;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // --- the enabled switch -----------------------------------------------------------
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object shown in the hierarchy: the per-frame steps run.
    bool isActiveAndEnabled() const;

    // --- lookups on the same object -----------------------------------------------------
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // --- timed sequences and calls ---------------------------------------------------------
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Calls `fn` once after `delay` game seconds.
    RoutineId CallLater(float delay, std::function<void()> fn);
    // Calls `fn` after `first` game seconds, then every `interval` seconds.
    RoutineId CallRepeating(float first, float interval, std::function<void()> fn);
    void CancelCalls();
    bool IsCalling() const;

    // --- shortcuts to the runtime's services --------------------------------------------
    const Time& time() const;
    Log& log() const;
    PrefsStore& prefs() const;
    Random& random() const;

    // --- the steps (override what you use) -----------------------------------------------
    virtual void OnCreate() {}     // once, when first shown in the hierarchy
    virtual void OnEnable() {}     // each time it becomes enabled and shown
    virtual void OnStart() {}      // once, before its first frame step
    virtual void OnUpdate();       // every frame
    virtual void OnPhysicsStep();  // every fixed physics step
    virtual void OnLateUpdate();   // every frame, after animation
    // Called by an enabled Animator on the same object in the animation pass:
    virtual void OnAnimationMove() {}             // root motion: place the object yourself
    virtual void OnAnimationIK(int /*layer*/) {}  // set the animator's IK goals for `layer`
    virtual void OnGui();                         // immediate-mode GUI pass
    virtual void OnDisable() {}                   // each time it stops being enabled and shown
    virtual void OnDestroy() {}                   // once, before it is freed (if it was created)
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnLayerChanged() {}  // its object's layer changed
    // Physics callbacks, dispatched by the physics service.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    // True for the Transform, which every object has and the frame never steps.
    virtual bool isTransform() const { return false; }

    // Lifecycle state, for the runtime and tools.
    bool created() const { return created_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyRequested_ || !alive(); }

private:
    friend class GameObject;
    friend class Runtime;

    void SetEnabledState(bool on);  // runs OnEnable / OnDisable when the effective state changes
    // The frame steps the runtime calls on every listed component, as bits.
    static constexpr std::uint8_t kUpdateStep = 1, kPhysicsStep = 2, kLateUpdateStep = 4, kGuiStep = 8;
    static constexpr std::uint8_t kAllSteps = kUpdateStep | kPhysicsStep | kLateUpdateStep | kGuiStep;
    // Beside them: started, enabled and shown, so the frame steps run.
    static constexpr std::uint8_t kRunning = 16;
    // The base of a frame step ran, so this component's type has no such step of its own:
    // the runtime stops calling it (see Runtime::componentSteps_).
    void HasNoStep(std::uint8_t step);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not since
    bool destroyRequested_ = false;
    bool inRuntimeList_ = false;
    // Where the runtime's lists hold it, so leaving them costs nothing however many
    // components there are: its index in the component list, and in the list waiting
    // for a first-frame step (kNoSlot when not waiting).
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t listSlot_ = kNoSlot;
    std::size_t startSlot_ = kNoSlot;
};

}  // namespace engine

// Lookups need the complete GameObject; this brings it in after Component.
#include "platform/core/game_object.h"
