#include "platform/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <typeinfo>

#include "platform/core/component_types.h"

namespace engine {

namespace {
Runtime* currentRuntime = nullptr;
const std::string kEmpty;

// Splits "A/B/C" one name at a time.
std::string_view NextName(std::string_view& path) {
    const auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return name;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Lifetime

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), random_(options_.seed), routines_(time_, log_) {
    previousCurrent_ = currentRuntime;
    currentRuntime = this;

    application_.SetPlatform(options_.platform);
    application_.SetPersistentDataPath(options_.dataDir);
    for (const auto& sink : options_.logSinks) log_.AddSink(sink);
    if (options_.dataDir.empty()) {
        prefs_ = std::make_unique<PrefsStore>();
    } else {
        PrefsStore::Settings store;
        store.onError = [this](const std::string& message) { log_.Error(message); };
        store.onWarning = [this](const std::string& message) { log_.Warning(message); };
        prefs_ = std::make_unique<PrefsStore>(options_.dataDir / "prefs.sqlite3", std::move(store));
    }

    scenes_.push_back(std::make_unique<Scene>("KeptAcrossLoads", -1, SceneKind::KeptAcrossLoads));
    kept_ = scenes_.back().get();
    kept_->loaded_ = true;
    scenes_.push_back(std::make_unique<Scene>("Templates", -1, SceneKind::TemplateLibrary));
    templates_ = scenes_.back().get();
    templates_->loaded_ = true;

    objects_.reserve(1024);
    components_.reserve(1024);
    pendingStart_.reserve(256);
    pendingDestroy_.reserve(64);
}

Runtime::~Runtime() {
    Shutdown();
    currentRuntime = previousCurrent_;
}

Runtime* Runtime::Current() { return currentRuntime; }

void Runtime::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    prefs_->Flush();
    // Scenes go in reverse creation order so that kept objects outlive the level.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) DestroySceneObjects(**it);
    routines_.StopEverything();
    services_.clear();
    prefs_->Flush();
}

// ---------------------------------------------------------------------------------------
// The frame

template <class F>
void Runtime::ForEachService(F&& hook) {
    // By index: a hook may add a service (the first sound played adds the audio service).
    for (std::size_t i = 0; i < services_.size(); ++i) hook(*services_[i].service);
}

template <class F>
void Runtime::ForEachRunning(F&& step) {
    // Components added during the phase wait for the next frame; freed ones are null.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabledState_) step(*c);
    }
}

void Runtime::Step(float realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    Runtime* previous = currentRuntime;
    currentRuntime = this;

    time_.frameCount_ += 1;
    time_.unscaledDeltaTime_ = realSeconds;
    time_.deltaTime_ = realSeconds * time_.timeScale_;
    time_.realtime_ += realSeconds;
    time_.unscaledTime_ += realSeconds;
    time_.time_ += time_.deltaTime_;

    touch_.BeginFrame();  // 1
    ForEachService([&](Service& s) { s.OnFrameBegin(); });
    RunPhysicsSteps();                                         // 2
    RunStarts();                                               // 3
    ForEachRunning([](Component& c) { c.OnUpdate(); });        // 4
    routines_.RunFramePass();                                  // 5
    // 6: the animation service runs the root-motion and IK steps of animated objects.
    ForEachService([&](Service& s) { s.OnAnimationPass(); });
    ForEachRunning([](Component& c) { c.OnLateUpdate(); });  // 7
    ForEachRunning([](Component& c) { c.OnGui(); });         // 8
    ForEachService([&](Service& s) { s.OnRender(); });
    routines_.RunEndOfFramePass();  // 9
    EndOfFrame();                   // 10

    currentRuntime = previous;
}

void Runtime::RunPhysicsSteps() {
    const double step = time_.fixedDeltaTime_;
    time_.physicsAccumulator_ += time_.deltaTime_;
    int steps = 0;
    // A hair of tolerance: fifty frames of 0.02 s summed in float must give fifty steps.
    while (time_.physicsAccumulator_ + 1e-7 >= step) {
        if (steps == time_.maxPhysicsSteps_) {
            time_.physicsAccumulator_ = 0;  // drop what a slow frame could not catch up on
            break;
        }
        time_.physicsAccumulator_ -= step;
        ++steps;
        time_.fixedTime_ += step;
        time_.inPhysicsStep_ = true;
        ForEachRunning([](Component& c) { c.OnPhysicsStep(); });
        ForEachService([&](Service& s) { s.OnPhysicsSimulate(static_cast<float>(step)); });
        time_.physicsSteps_ += 1;
        routines_.RunPhysicsPass();
        time_.inPhysicsStep_ = false;
    }
    if (time_.physicsAccumulator_ < 0) time_.physicsAccumulator_ = 0;
}

void Runtime::RunStarts() {
    // Starts may add components; those start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || !c->enabledState_) continue;
        c->started_ = true;
        c->OnStart();
    }
    std::erase_if(pendingStart_, [](Component* c) { return !c || c->started_; });
}

void Runtime::EndOfFrame() {
    ProcessDestroys();

    for (auto& op : asyncLoads_) {
        if (op->done_) continue;
        if (op->progress_ < 0.9f)
            op->progress_ = 0.9f;  // "loaded", waiting to be switched in
        else if (op->allowActivation_ && pendingLoad_ < 0) {
            pendingLoad_ = op->sceneIndex_;
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
    std::erase_if(asyncLoads_, [](const auto& op) { return op->done_; });

    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        pendingLoad_ = -1;
        PerformLoad(index);
    }
    ForEachService([&](Service& s) { s.OnEndOfFrame(); });
    if (listsDirty_) CompactLists();
}

void Runtime::NotifyAppPause(bool paused) {
    application_.paused_ = paused;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = components_[i]; c && c->enabledState_) c->OnAppPause(paused);
}

// ---------------------------------------------------------------------------------------
// Objects

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene_ : active_;
    if (!scene) scene = kept_;  // before the first scene loads
    return CreateObjectIn(*scene, std::move(name), parent);
}

GameObject* Runtime::CreateObjectIn(Scene& scene, std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) {
        raw->scene_ = parent->gameObject().scene_;
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        scene.roots_.push_back(raw);
    }
    raw->activeInHierarchy_ =
        raw->activeSelf_ && raw->scene_->isLive() && (!parent || parent->gameObject().activeInHierarchy_);
    if (activationHold_ > 0) heldObjects_.emplace_back(raw);
    return raw;
}

void Runtime::Register(Component& component) {
    component.inRuntimeList_ = true;
    components_.push_back(&component);
    pendingStart_.push_back(&component);
    GameObject& object = component.gameObject();
    if (activationHold_ > 0) {
        heldObjects_.emplace_back(&object);
        return;
    }
    SyncComponents(object);
}

void Runtime::RefreshHierarchyState(GameObject& root) {
    struct Walk {
        static void Apply(GameObject& o, bool parentActive) {
            o.activeInHierarchy_ = parentActive && o.activeSelf_ && !o.destroyRequested_;
            for (Transform* child : o.transform_->children_) Apply(child->gameObject(), o.activeInHierarchy_);
        }
    };
    const GameObject* parent = root.parentObject();
    const bool parentActive = parent ? parent->activeInHierarchy_ : root.scene_->isLive();
    Walk::Apply(root, parentActive);
}

void Runtime::SyncSubtree(GameObject& root) {
    if (activationHold_ > 0) {
        heldObjects_.emplace_back(&root);
        return;
    }
    Ref<GameObject> guard(&root);
    SyncComponents(root);
    // Callbacks may reparent or destroy children; walk a snapshot and skip the dead.
    std::vector<Ref<GameObject>> children;
    children.reserve(root.transform_->children_.size());
    for (Transform* child : root.transform_->children_) children.emplace_back(&child->gameObject());
    for (auto& child : children)
        if (child) SyncSubtree(*child);
}

void Runtime::SyncComponents(GameObject& object) {
    // Brings each component's steps in line with the object's shown state. A callback
    // may change that state again; reading it afresh for every component keeps the
    // result right whatever the callbacks do.
    Ref<GameObject> guard(&object);
    for (std::size_t i = 1; guard && i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->destroyRequested_) continue;
        const bool shown = object.activeInHierarchy_;
        if (shown && !c->created_) {
            c->created_ = true;
            c->OnCreate();
            if (!guard) return;
        }
        if (i >= object.components_.size() || object.components_[i].get() != c) continue;
        const bool want = object.activeInHierarchy_ && c->created_ && c->enabled_ && !c->destroyRequested_;
        c->SetEnabledState(want);
        if (!guard) return;
        if (!object.activeInHierarchy_) routines_.StopOwned(c, true, true);
    }
}

void Runtime::ReleaseActivation() {
    if (activationHold_ == 0) return;
    if (--activationHold_ > 0) return;
    // Objects come in creation order, so parents are created before their children.
    std::vector<Ref<GameObject>> held;
    held.swap(heldObjects_);
    for (auto& o : held) {
        if (!o) continue;
        RefreshHierarchyState(*o);
    }
    for (auto& o : held)
        if (o) SyncComponents(*o);
}

void Runtime::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0) {
        delayedDestroy_.push_back({Ref<Object>(target), time_.timeAsDouble() + delay});
        return;
    }
    if (auto* c = dynamic_cast<Component*>(target); c && c->isTransform()) {
        log_.Error("A transform cannot be removed from its object; destroy the object instead", target);
        return;
    }
    pendingDestroy_.emplace_back(target);
}

void Runtime::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* o = dynamic_cast<GameObject*>(target))
        DestroyObjectNow(*o);
    else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->isTransform())
            DestroyObjectNow(c->gameObject());
        else
            DestroyComponentNow(*c);
    }
    listsDirty_ = true;
}

void Runtime::ProcessDestroys() {
    const double now = time_.timeAsDouble();
    for (auto& d : delayedDestroy_)
        if (d.target && d.at <= now + 1e-6) {
            Object* target = d.target.get();
            d.target.Reset();
            Destroy(target, 0);
        }
    std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.target; });

    // OnDestroy steps may destroy more; keep going until nothing is left.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        for (auto& ref : batch) {
            Object* target = ref.get();
            if (!target) continue;
            if (auto* o = dynamic_cast<GameObject*>(target))
                DestroyObjectNow(*o);
            else if (auto* c = dynamic_cast<Component*>(target))
                DestroyComponentNow(*c);
        }
        listsDirty_ = true;
    }
}

void Runtime::DestroyComponentNow(Component& c) {
    if (c.destroyRequested_ || c.isTransform()) return;
    c.destroyRequested_ = true;
    c.SetEnabledState(false);
    routines_.StopOwned(&c, true, true);
    if (c.created_) c.OnDestroy();
    for (auto& entry : components_)
        if (entry == &c) entry = nullptr;
    for (auto& entry : pendingStart_)
        if (entry == &c) entry = nullptr;
    listsDirty_ = true;
    c.gameObject().ReleaseComponent(&c);  // frees it
}

void Runtime::DestroyObjectNow(GameObject& object) {
    if (object.destroyRequested_) return;
    Ref<GameObject> guard(&object);
    // Shown objects first leave the shown state, so every OnDisable runs before any
    // OnDestroy, as they would for a hidden object.
    object.destroyRequested_ = true;
    const bool wasActive = object.activeInHierarchy_;
    if (wasActive) {
        RefreshHierarchyState(object);
        struct Walk {
            static void Disable(Runtime& rt, GameObject& o) {
                for (std::size_t i = 1; i < o.components_.size(); ++i) {
                    Component* c = o.components_[i].get();
                    c->SetEnabledState(false);
                    rt.routines_.StopOwned(c, true, true);
                }
                for (Transform* child : std::vector<Transform*>(o.transform_->children_))
                    Disable(rt, child->gameObject());
            }
        };
        Walk::Disable(*this, object);
    }
    ReleaseObject(object);
}

void Runtime::ReleaseObject(GameObject& object) {
    // Children go first, then this object's components, last created first.
    for (Transform* child : std::vector<Transform*>(object.transform_->children_)) {
        child->gameObject().destroyRequested_ = true;
        ReleaseObject(child->gameObject());
    }
    for (std::size_t i = object.components_.size(); i-- > 1;) {
        Component* c = object.components_[i].get();
        c->destroyRequested_ = true;
        c->SetEnabledState(false);
        routines_.StopOwned(c, true, true);
        if (c->created_) c->OnDestroy();
    }
    for (auto& entry : components_)
        if (entry && &entry->gameObject() == &object) entry = nullptr;
    for (auto& entry : pendingStart_)
        if (entry && &entry->gameObject() == &object) entry = nullptr;

    if (Transform* parent = object.transform_->parent_)
        std::erase(parent->children_, object.transform_);
    else
        std::erase(object.scene_->roots_, &object);
    object.transform_->parent_ = nullptr;

    for (auto& entry : objects_)
        if (entry.get() == &object) {
            entry.reset();  // frees the object and its components; their Refs read empty
            break;
        }
    listsDirty_ = true;
}

void Runtime::CompactLists() {
    std::erase_if(objects_, [](const auto& o) { return !o; });
    std::erase(components_, nullptr);
    std::erase(pendingStart_, nullptr);
    listsDirty_ = false;
}

// ---------------------------------------------------------------------------------------
// Instantiation and templates

GameObject* Runtime::CloneTree(const GameObject& source, Scene& scene, Transform* parent, CloneMap& map) {
    GameObject* copy = CreateObjectIn(scene, source.name_, parent);
    copy->tag_ = source.tag_;
    copy->layer_ = source.layer_;
    copy->activeSelf_ = source.activeSelf_;
    Transform& t = *copy->transform_;
    t.localPosition_ = source.transform_->localPosition_;
    t.localRotation_ = source.transform_->localRotation_;
    t.localScale_ = source.transform_->localScale_;
    map.Add(&source, copy);
    map.Add(source.transform_, copy->transform_);

    for (std::size_t i = 1; i < source.components_.size(); ++i) {
        const Component& original = *source.components_[i];
        if (original.destroyRequested_) continue;
        const ComponentTypeOps* ops = ComponentTypes::Find(typeid(original));
        if (!ops || !ops->clone) {
            log_.Error(std::string("Cannot copy a component of type ") + typeid(original).name() +
                           ": its type is not registered",
                       &source);
            continue;
        }
        std::unique_ptr<Component> clone = ops->clone(original);
        clone->enabled_ = original.enabled_;
        Component* added = copy->AddComponent(std::move(clone));
        map.Add(&original, added);
    }
    for (Transform* child : source.transform_->children_) CloneTree(child->gameObject(), scene, copy->transform_, map);
    return copy;
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent, Scene* into) {
    Scene* scene = parent ? parent->gameObject().scene_ : (into ? into : active_);
    if (!scene) scene = kept_;
    CloneMap map;
    HoldActivation();
    GameObject* copy = CloneTree(original, *scene, parent, map);
    // References inside the copied tree point at the copies.
    struct Walk {
        static void Remap(GameObject& o, const CloneMap& map) {
            for (std::size_t i = 1; i < o.components_.size(); ++i) {
                Component& c = *o.components_[i];
                if (const ComponentTypeOps* ops = ComponentTypes::Find(typeid(c)); ops && ops->remap)
                    ops->remap(c, map);
            }
            for (Transform* child : o.transform_->children_) Remap(child->gameObject(), map);
        }
    };
    Walk::Remap(*copy, map);
    ReleaseActivation();
    return copy;
}

GameObject* Runtime::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    HoldActivation();
    GameObject* copy = Instantiate(original, parent);
    copy->transform_->SetPosition(position);
    copy->transform_->SetRotation(rotation);
    ReleaseActivation();
    return copy;
}

GameObject* Runtime::FindTemplate(std::string_view name) {
    for (GameObject* root : templates_->roots_)
        if (root->name_ == name) return root;
    if (templateLoader_ && templateLoader_(*this, name))
        for (GameObject* root : templates_->roots_)
            if (root->name_ == name) return root;
    return nullptr;
}

GameObject* Runtime::CreateTemplateRoot(std::string name) { return CreateObjectIn(*templates_, std::move(name)); }

GameObject* Runtime::AddTemplate(std::string name, const GameObject& source) {
    for (GameObject* root : std::vector<GameObject*>(templates_->roots_))
        if (root->name_ == name) DestroyObjectNow(*root);
    CloneMap map;
    HoldActivation();
    GameObject* copy = CloneTree(source, *templates_, nullptr, map);
    ReleaseActivation();
    copy->name_ = std::move(name);
    return copy;
}

// ---------------------------------------------------------------------------------------
// Finding

GameObject* Runtime::FindIn(const std::vector<GameObject*>& roots, std::string_view path, bool includeInactive) const {
    std::string_view rest = path;
    const std::string_view first = NextName(rest);
    for (GameObject* root : roots) {
        if (root->destroyRequested_ || root->name_ != first) continue;
        GameObject* found = root;
        if (!rest.empty()) {
            Transform* t = root->transform_->Find(rest);
            found = t ? &t->gameObject() : nullptr;
        }
        if (found && (includeInactive || found->activeInHierarchy_)) return found;
    }
    return nullptr;
}

GameObject* Runtime::FindByPath(std::string_view path, bool includeInactive) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    if (active_)
        if (GameObject* o = FindIn(active_->roots_, path, includeInactive)) return o;
    return FindIn(kept_->roots_, path, includeInactive);
}

GameObject* Runtime::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(nameOrPath, false);
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            if (!found && o.name_ == nameOrPath) found = &o;
        },
        false);
    return found;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            if (!found && o.tag_ == tag) found = &o;
        },
        false);
    return found;
}

void Runtime::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    ForEachObject(
        [&](GameObject& o) {
            if (o.tag_ == tag) out.push_back(&o);
        },
        false);
}

// ---------------------------------------------------------------------------------------
// Scenes

int Runtime::AddSceneToBuild(std::string name, SceneBuilder builder) {
    buildList_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(buildList_.size()) - 1;
}

int Runtime::SceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Runtime::SceneName(int index) const {
    if (index < 0 || index >= sceneCount()) return kEmpty;
    return buildList_[static_cast<std::size_t>(index)].name;
}

const std::string& Runtime::activeSceneName() const { return active_ ? active_->name() : kEmpty; }

bool Runtime::LoadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        log_.Error("Scene index " + std::to_string(index) + " is not in the build list");
        return false;
    }
    pendingLoad_ = index;
    return true;
}

bool Runtime::LoadScene(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        log_.Error("Scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    return LoadScene(index);
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(int index) {
    if (index < 0 || index >= sceneCount()) {
        log_.Error("Scene index " + std::to_string(index) + " is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneIndex_ = index;
    asyncLoads_.push_back(op);
    return op;
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        log_.Error("Scene '" + std::string(name) + "' is not in the build list");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

void Runtime::ReloadActiveScene() {
    if (active_) LoadScene(active_->buildIndex());
}

bool Runtime::LoadSceneNow(int index) {
    if (index < 0 || index >= sceneCount()) {
        log_.Error("Scene index " + std::to_string(index) + " is not in the build list");
        return false;
    }
    Runtime* previous = currentRuntime;
    currentRuntime = this;
    const bool ok = PerformLoad(index);
    if (listsDirty_) CompactLists();
    currentRuntime = previous;
    return ok;
}

Scene& Runtime::LoadEmptyScene(std::string name) {
    if (active_) UnloadScene(*active_);
    scenes_.push_back(std::make_unique<Scene>(std::move(name), -1, SceneKind::Level));
    active_ = scenes_.back().get();
    active_->loaded_ = true;
    if (listsDirty_) CompactLists();
    return *active_;
}

bool Runtime::PerformLoad(int index) {
    const BuildEntry& entry = buildList_[static_cast<std::size_t>(index)];
    scenes_.push_back(std::make_unique<Scene>(entry.name, index, SceneKind::Level));
    Scene* scene = scenes_.back().get();

    HoldActivation();
    bool ok = false;
    try {
        ok = entry.builder ? entry.builder(*this, *scene) : true;
    } catch (const std::exception& e) {
        log_.Error("Scene '" + entry.name + "' failed to build: " + e.what());
    }
    if (!ok) {
        // Nothing of the new scene was created or enabled: it simply goes away. Objects
        // held by an outer hold still get their steps when that hold ends.
        DestroySceneObjects(*scene);
        ReleaseActivation();
        std::erase_if(scenes_, [scene](const auto& s) { return s.get() == scene; });
        log_.Error("Scene '" + entry.name + "' was not loaded; staying in '" + activeSceneName() + "'");
        return false;
    }

    if (active_) UnloadScene(*active_);
    active_ = scene;
    scene->loaded_ = true;
    for (GameObject* root : std::vector<GameObject*>(scene->roots_)) RefreshHierarchyState(*root);
    ReleaseActivation();
    prefs_->Flush();
    ForEachService([&](Service& s) { s.OnSceneLoaded(*scene); });
    return true;
}

void Runtime::DestroySceneObjects(Scene& scene) {
    for (GameObject* root : std::vector<GameObject*>(scene.roots_)) DestroyObjectNow(*root);
    listsDirty_ = true;
}

void Runtime::UnloadScene(Scene& scene) {
    DestroySceneObjects(scene);
    scene.loaded_ = false;
    std::erase_if(scenes_, [&scene](const auto& s) { return s.get() == &scene; });
    if (active_ == &scene) active_ = nullptr;
}

void Runtime::KeepAcrossLoads(GameObject& object) {
    GameObject* root = &object.transform_->root().gameObject();
    if (root->scene_ == kept_ || root->scene_ == templates_) return;
    std::erase(root->scene_->roots_, root);
    struct Walk {
        static void Set(GameObject& o, Scene* s) {
            o.scene_ = s;
            for (Transform* c : o.transform_->children_) Set(c->gameObject(), s);
        }
    };
    Walk::Set(*root, kept_);
    kept_->roots_.push_back(root);
}

}  // namespace engine
