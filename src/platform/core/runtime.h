#pragma once
// Runtime: owns the frame loop, the scenes and their objects, time and every service.
// Step runs one frame in ten phases (frame begin with the device state and services'
// OnFrameBegin, physics steps, first-frame steps, frame steps, sequences, animation
// pass, late steps, GUI and drawing, end-of-frame sequences, then destruction, background
// loads and a pending scene load); docs/engine.md, "The frame", tells each one.
// Within a phase, components run in creation order.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/component.h"
#include "platform/core/component_types.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/scene_load_operation.h"
#include "platform/core/service.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/devices/device_input.h"
#include "platform/store/prefs_store.h"

namespace engine {

struct RuntimeOptions {
    std::filesystem::path dataDir;  // empty: the store lives in memory only
    std::uint64_t seed = 0x5eed;
    RuntimePlatform platform = RuntimePlatform::LinuxHeadless;
    // Attached before anything else runs, so what the store says while it opens the
    // save (a damaged file moved aside, a locked one) reaches them.
    std::vector<std::shared_ptr<LogSink>> logSinks;
};

// Builds a scene's objects into `scene`. Returns false when it could not (the error
// is already logged); the runtime then throws away what was built and keeps the
// scene it had.
using SceneBuilder = std::function<bool(Runtime& runtime, Scene& scene)>;
// Builds the template `name` into the template library; false when there is none.
using TemplateLoader = std::function<bool(Runtime& runtime, std::string_view name)>;

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that is running (the newest one alive), null when none is: the one way
    // static helpers of the game (flag store, input facade, singletons) reach the engine.
    static Runtime* Current();

    // --- the frame ------------------------------------------------------------------------
    // Runs one frame that took `realSeconds` of real time; game time moves by that
    // times the time scale.
    void Step(float realSeconds);
    void NotifyAppPause(bool paused);
    // Flushes the store and unloads everything; the destructor does it too.
    void Shutdown();

    // --- services -----------------------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Log& log() { return log_; }
    PrefsStore& prefs() { return *prefs_; }
    Random& random() { return random_; }
    Application& application() { return application_; }
    const Application& application() const { return application_; }
    DeviceInput& devices() { return devices_; }
    RoutineScheduler& routines() { return routines_; }

    template <class T, class... Args>
    T& AddService(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        services_.push_back({typeid(T), std::move(service)});
        return ref;
    }
    template <class T>
    T* GetService() const {
        for (const auto& s : services_)
            if (s.type == typeid(T)) return static_cast<T*>(s.service.get());
        return nullptr;
    }
    // The one service of type T, added on first use (built from this runtime when it
    // takes one): what every `T::Of(runtime)` goes through.
    template <class T>
    T& GetOrAddService() {
        if (T* service = GetService<T>()) return *service;
        if constexpr (std::is_constructible_v<T, Runtime&>)
            return AddService<T>(*this);
        else
            return AddService<T>();
    }

    // --- objects ----------------------------------------------------------------------------------
    // A new shown object: under `parent` (in its scene) or at the root of the active scene.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* CreateObjectIn(Scene& scene, std::string name, Transform* parent = nullptr);
    // Removes a GameObject (with its children) or a component at the end of this frame,
    // or `delay` game seconds later.
    void Destroy(Object* target, float delay = 0);
    // Removes it now. For tools and tests; game code uses Destroy.
    void DestroyImmediate(Object* target);

    // A copy of a live object or a template, placed at `position` / `rotation` (world),
    // under `parent` when given. Creation and enabling run at once for a shown copy.
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // A copy keeping the original's local placement, under `parent` when given, else at
    // the root of `scene` (the active scene when none is given).
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, Scene* scene = nullptr);

    // --- templates ---------------------------------------------------------------------------------
    GameObject* FindTemplate(std::string_view name);                      // asks the loader when not yet in the library
    GameObject* AddTemplate(std::string name, const GameObject& source);  // copies a live object in
    GameObject* CreateTemplateRoot(std::string name);                     // an empty template for loaders to fill
    void SetTemplateLoader(TemplateLoader loader) { templateLoader_ = std::move(loader); }
    Scene& templateLibrary() { return *templates_; }

    // While held, new and newly shown objects get no creation or enabling steps;
    // releasing the last hold runs them, in creation order. Scene loading and
    // instantiation hold so that fields and references are all set first.
    void HoldActivation() { ++activationHold_; }
    void ReleaseActivation();

    // --- finding (loaded scenes only: never the template library) ----------------------
    // First shown object with this name, or the object at this path ("Canvas/Panel").
    GameObject* Find(std::string_view nameOrPath) const;
    // The object at a path of names from its scene root down; hidden ones count.
    GameObject* FindByPath(std::string_view path, bool includeInactive = true) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    // Every object of the loaded scenes, in creation order (tools, scripts).
    template <class F>
    void ForEachObject(F&& f, bool includeInactive = true) const;

    // --- scenes ----------------------------------------------------------------------------------------
    int AddSceneToBuild(std::string name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(buildList_.size()); }
    int SceneIndex(std::string_view name) const;  // -1 when absent
    const std::string& SceneName(int index) const;
    // Loads at the end of this frame, replacing the active scene. False for an unknown scene.
    bool LoadScene(int index);
    bool LoadScene(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    void ReloadActiveScene();
    // Loads at once (start-up, tools, tests). False when the scene is unknown or failed.
    bool LoadSceneNow(int index);
    // Replaces the active scene at once with an empty one outside the build list
    // (index -1): where scripts and tests start.
    Scene& LoadEmptyScene(std::string name);
    Scene* activeScene() const { return active_; }
    // The objects kept across loads (DontDestroyOnLoad).
    Scene& keptScene() const { return *kept_; }
    int activeSceneIndex() const { return active_ ? active_->buildIndex() : -1; }
    const std::string& activeSceneName() const;
    bool sceneLoadPending() const { return pendingLoad_ >= 0; }
    // The oldest background load not yet switched in (a loading bar shows it), or null.
    const SceneLoadOperation* backgroundLoad() const;
    // Keeps a root object (and its children) alive across scene loads.
    void KeepAcrossLoads(GameObject& object);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<Service> service;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double at;
    };

    // Component phases.
    template <class F>
    void ForEachRunning(std::uint8_t which, F&& step);
    template <class F>
    void ForEachService(F&& hook);
    // Makes `runtime` the current one; returns the one it replaces.
    static Runtime* MakeCurrent(Runtime* runtime);
    void RunPhysicsSteps();
    void RunStarts();
    void EndOfFrame();
    void ProcessDestroys();
    void CompactLists();
    void DropStep(const Component& component, std::uint8_t step);
    void SyncRunning(const Component& component);  // its kRunning bit from its state

    // Object model plumbing.
    void Register(Component& component);
    void RefreshHierarchyState(GameObject& root);
    void SyncSubtree(GameObject& root);
    void SyncComponents(GameObject& object);
    void DestroyObjectNow(GameObject& object, bool detach = true);
    void DestroyComponentNow(Component& component);
    // `detach`: take it out of its parent's children or its scene's roots; false when
    // those go as a whole (its parent is going too, or its scene is torn down).
    void ReleaseObject(GameObject& object, bool detach = true);
    void DropFromLists(Component& component);
    GameObject* CloneTree(const GameObject& source, Scene& scene, Transform* parent, CloneMap& map);
    GameObject* FindIn(const std::vector<GameObject*>& roots, std::string_view path, bool includeInactive) const;
    bool PerformLoad(int index);
    void UnloadScene(Scene& scene);
    void DestroySceneObjects(Scene& scene);

    RuntimeOptions options_;
    Runtime* previousCurrent_ = nullptr;
    Time time_;
    Log log_;
    std::unique_ptr<PrefsStore> prefs_;
    Random random_;
    Application application_;
    DeviceInput devices_;
    RoutineScheduler routines_;
    std::vector<ServiceEntry> services_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once freed
    std::vector<Component*> components_;                // creation order; null once freed
    // Beside each of components_, the frame steps (Component::kUpdateStep...) its type may
    // have, and whether it runs (Component::kRunning). All steps at first; a step's base
    // implementation clears its bit the first time it runs. A phase reads these bytes and
    // reaches only the running components with that step: the objects of a scene full of
    // soldiers (colliders, bodies, bones with nothing to do each frame) and of its hidden
    // levels no longer pass through the cache four times a frame to be skipped.
    std::vector<std::uint8_t> componentSteps_;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<Ref<GameObject>> heldObjects_;
    bool listsDirty_ = false;
    int activationHold_ = 0;

    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<BuildEntry> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* kept_ = nullptr;
    Scene* templates_ = nullptr;
    TemplateLoader templateLoader_;
    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;
    bool shutDown_ = false;
};

// --- template definitions ---------------------------------------------------------------

template <class F>
void Runtime::ForEachService(F&& hook) {
    // By index: a hook may add a service (the first sound played adds the audio service).
    for (std::size_t i = 0; i < services_.size(); ++i) hook(*services_[i].service);
}

template <class F>
void Runtime::ForEachObject(F&& f, bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!o || o->destroyRequested_ || !o->scene_->isLoaded() || o->scene_ == templates_) continue;
        if (!includeInactive && !o->activeInHierarchy_) continue;
        f(*o);
    }
}

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            if (found) return;
            for (const auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get());
                    t && !c->destroyRequested_ && (includeInactive || c->enabled_)) {
                    found = t;
                    return;
                }
        },
        includeInactive);
    return found;
}

template <class T>
void Runtime::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    ForEachObject(
        [&](GameObject& o) {
            for (const auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_ && (includeInactive || c->enabled_))
                    out.push_back(t);
        },
        includeInactive);
}

}  // namespace engine
