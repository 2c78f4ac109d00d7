// Scenes of the runtime: the build list, single and background loads, the empty scene
// scripts start on and the scene kept across loads.
#include "platform/core/runtime.h"

namespace engine {

namespace {

// Namespace scope gives the fallback static storage, so SceneName and activeSceneName can return a
// reference to it; a local would dangle.
const std::string kEmpty;

}  // namespace

// ---------------------------------------------------------------------------------------
// Scenes

int Runtime::AddSceneToBuild(std::string name, SceneBuilder builder) {
    // An entry's index is its position: with three entries stored, the fourth gets 3. Names are
    // not checked for duplicates.
    buildList_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(buildList_.size()) - 1;
}

// Searches from the front, so of two entries with one name the earlier wins. The callers below
// test for -1.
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
    // Only records the request; nothing is switched here. A second call before it is taken up
    // overwrites the first.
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
    // The queue and the caller share ownership, so the load stays queued even if the caller drops
    // its pointer.
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneIndex_ = index;
    asyncLoads_.push_back(op);
    return op;
}

// Finished operations may still be in the list, so they are skipped. The result is non-owning.
const SceneLoadOperation* Runtime::backgroundLoad() const {
    for (const auto& op : asyncLoads_)
        if (!op->isDone()) return op.get();
    return nullptr;
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        log_.Error("Scene '" + std::string(name) + "' is not in the build list");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

// A scene from LoadEmptyScene has build index -1, so for it LoadScene logs an error and requests
// nothing.
void Runtime::ReloadActiveScene() {
    if (active_) LoadScene(active_->buildIndex());
}

bool Runtime::LoadSceneNow(int index) {
    if (index < 0 || index >= sceneCount()) {
        log_.Error("Scene index " + std::to_string(index) + " is not in the build list");
        return false;
    }
    // The builder and the service hooks run with this runtime as the current one; the previous one
    // is put back below.
    Runtime* previous = MakeCurrent(this);
    const bool ok = PerformLoad(index);
    if (listsDirty_) CompactLists();
    MakeCurrent(previous);
    return ok;
}

// Unlike PerformLoad, this drops the old scene first and does not call OnSceneLoaded.
Scene& Runtime::LoadEmptyScene(std::string name) {
    if (active_) UnloadScene(*active_);
    scenes_.push_back(std::make_unique<Scene>(std::move(name), -1, SceneKind::Level));
    active_ = scenes_.back().get();
    active_->loaded_ = true;
    if (listsDirty_) CompactLists();
    return *active_;
}

// The index must already be checked. The new scene is built beside the old one, so a failed build
// leaves the active scene untouched.
bool Runtime::PerformLoad(int index) {
    const BuildEntry& entry = buildList_[static_cast<std::size_t>(index)];
    scenes_.push_back(std::make_unique<Scene>(entry.name, index, SceneKind::Level));
    // The scene is heap-allocated, so this pointer survives any growth of scenes_.
    Scene* scene = scenes_.back().get();

    HoldActivation();
    bool ok = false;
    try {
        // An entry without a builder loads as an empty scene. A std::exception leaves ok false and
        // takes the same path as a builder returning false.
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
    // Setting loaded_ has just made isLive() true, so state worked out during the build is stale.
    // The loop runs over a copy in case refreshing changes roots_.
    for (GameObject* root : std::vector<GameObject*>(scene->roots_)) RefreshHierarchyState(*root);
    ReleaseActivation();
    prefs_->Flush();
    ForEachService([&](Service& s) { s.OnSceneLoaded(*scene); });
    return true;
}

void Runtime::DestroySceneObjects(Scene& scene) {
    // The roots go as a whole: taking each out of the list one by one would make a big
    // scene's teardown quadratic. Objects made while it is torn down stay in the scene.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(scene.roots_.size());
    for (GameObject* root : scene.roots_) roots.emplace_back(root);
    scene.roots_.clear();
    // Destroying one root may take another with it; its Ref then yields null and is skipped.
    for (const Ref<GameObject>& root : roots)
        if (GameObject* r = root.get()) DestroyObjectNow(*r, false);
    listsDirty_ = true;
}

void Runtime::UnloadScene(Scene& scene) {
    DestroySceneObjects(scene);
    scene.loaded_ = false;
    // This frees the scene, so afterwards only its address is compared and callers must not use
    // the reference again.
    std::erase_if(scenes_, [&scene](const auto& s) { return s.get() == &scene; });
    if (active_ == &scene) active_ = nullptr;
}

// Moves the whole hierarchy, even when given a child. Roots already kept, or in the template
// library, are left alone.
void Runtime::KeepAcrossLoads(GameObject& object) {
    GameObject* root = &object.transform_->root().gameObject();
    if (root->scene_ == kept_ || root->scene_ == templates_) return;
    // Must come before Walk::Set overwrites scene_. Left in the old list, the root would be
    // destroyed when that scene unloads.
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
