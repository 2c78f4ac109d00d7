// The object side of the runtime: creating, showing, destroying, copying and finding
// objects, and the template library. The frame and the lifetime are in runtime.cpp,
// scenes in runtime_scenes.cpp.
#include "platform/core/runtime.h"

#include <algorithm>
#include <cassert>

#include "platform/core/component_types.h"

namespace engine {

namespace {

// Splits "A/B/C" one name at a time.
std::string_view NextName(std::string_view& path) {
    // "Canvas/Panel/Icon" returns "Canvas" and leaves "Panel/Icon" in path. Without a slash the
    // whole text is returned and path becomes empty, which is how callers see the end. Both views
    // point into the caller's characters.
    const auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return name;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Objects

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene_ : active_;
    if (!scene) scene = kept_;  // before the first scene loads
    return CreateObjectIn(*scene, std::move(name), parent);
}

// With a parent, the parent's scene replaces the one passed in; `scene` then only serves the
// constructor.
GameObject* Runtime::CreateObjectIn(Scene& scene, std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject* raw = object.get();
    // Taken before the push, so it equals the index the object is about to get.
    raw->listSlot_ = objects_.size();
    objects_.push_back(std::move(object));
    if (parent) {
        raw->scene_ = parent->gameObject().scene_;
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        scene.roots_.push_back(raw);
    }
    // Only the flag is set here. Creation and enabling steps run per component, from Register or
    // from the release of a hold.
    raw->activeInHierarchy_ =
        raw->activeSelf_ && raw->scene_->isLive() && (!parent || parent->gameObject().activeInHierarchy_);
    if (activationHold_ > 0) heldObjects_.emplace_back(raw);
    return raw;
}

void Runtime::Register(Component& component) {
    component.inRuntimeList_ = true;
    component.listSlot_ = components_.size();
    components_.push_back(&component);
    // Grows together with components_, as the two are read by the same index.
    componentSteps_.push_back(Component::kAllSteps);
    // Has to follow the push, because SyncRunning looks the component up through its listSlot_.
    SyncRunning(component);
    component.startSlot_ = pendingStart_.size();
    pendingStart_.push_back(&component);
    GameObject& object = component.gameObject();
    // An object can be queued many times, once when created and once per component added. created_
    // still keeps OnCreate to a single run.
    if (activationHold_ > 0) {
        heldObjects_.emplace_back(&object);
        return;
    }
    SyncComponents(object);
}

// Recomputes the shown flags from the root down without calling any component. One hidden object
// hides everything below it, whatever activeSelf_ says there. The parent's own flag has to be
// right already, as it is taken as given.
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

// Works from the top down: an object's components are brought in line before those of its
// children.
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
    // Slot 0 holds the transform, which has no creation or enabling steps, so this and the other
    // component walks start at 1.
    for (std::size_t i = 1; guard && i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->destroyRequested_) continue;
        const bool shown = object.activeInHierarchy_;
        if (shown && !c->created_) {
            // Set before the call, since OnCreate may add a component to this object, and that
            // runs SyncComponents on it again.
            c->created_ = true;
            c->OnCreate();
            if (!guard) return;
        }
        // OnCreate may have removed this component, so its address is compared with the slot
        // before anything is read through it.
        if (i >= object.components_.size() || object.components_[i].get() != c) continue;
        // Worked out after OnCreate, which may have hidden the object or disabled the component.
        const bool want = object.activeInHierarchy_ && c->created_ && c->enabled_ && !c->destroyRequested_;
        c->SetEnabledState(want);
        if (!guard) return;
        // Hiding the object ends its components' sequences and calls. Disabling one component on a
        // shown object does not end them here.
        if (!object.activeInHierarchy_) routines_.StopOwned(c, true, true);
    }
}

void Runtime::ReleaseActivation() {
    // A release without a matching hold is ignored, so the count cannot go below zero.
    if (activationHold_ == 0) return;
    // Holds nest. Instantiate with a position raises the count to 1 and the inner Instantiate to
    // 2; the inner release returns here at 1, and the steps run only when the outer release
    // reaches 0, after the copy has been placed.
    if (--activationHold_ > 0) return;
    // Objects come in creation order, so parents are created before their children.
    std::vector<Ref<GameObject>> held;
    // Swapped out so that callbacks which create objects under a new hold fill a fresh list, not
    // the one being walked.
    held.swap(heldObjects_);
    // All flags are settled before the first callback runs, so no callback sees a half-updated
    // tree.
    for (auto& o : held) {
        if (!o) continue;
        RefreshHierarchyState(*o);
    }
    // Each Ref is tested again, as a callback of an earlier object may have destroyed a later one.
    for (auto& o : held)
        if (o) SyncComponents(*o);
}

void Runtime::Destroy(Object* target, float delay) {
    if (!target) return;
    // The delay runs on game time, so it stands still while the time scale is 0. A zero or
    // negative delay means the end of this frame. A transform passed with a delay is refused only
    // once the delay has run out, when ProcessDestroys calls back in here.
    if (delay > 0) {
        delayedDestroy_.push_back({Ref<Object>(target), time_.timeAsDouble() + delay});
        return;
    }
    if (auto* c = dynamic_cast<Component*>(target); c && c->isTransform()) {
        log_.Error("A transform cannot be removed from its object; destroy the object instead", target);
        return;
    }
    // The target is not marked yet: it keeps running and can still be found until ProcessDestroys.
    // Queuing it twice is harmless, as the second Ref reads empty after the first has freed it.
    pendingDestroy_.emplace_back(target);
}

void Runtime::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* o = dynamic_cast<GameObject*>(target))
        DestroyObjectNow(*o);
    else if (auto* c = dynamic_cast<Component*>(target)) {
        // Unlike Destroy, which refuses a transform, this takes the whole object with it.
        if (c->isTransform())
            DestroyObjectNow(c->gameObject());
        else
            DestroyComponentNow(*c);
    }
    listsDirty_ = true;
}

void Runtime::ProcessDestroys() {
    const double now = time_.timeAsDouble();
    // A target due at 2.0 also goes when the clock reads 1.9999995, because of the small
    // tolerance. Calling Destroy with no delay only adds to pendingDestroy_, so this list does not
    // grow while it is walked.
    for (auto& d : delayedDestroy_)
        if (d.target && d.at <= now + 1e-6) {
            // Fetched before the Reset, which empties the entry so the erase below drops it.
            // Entries whose target died in the meantime are dropped by the same erase.
            Object* target = d.target.get();
            d.target.Reset();
            Destroy(target, 0);
        }
    std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.target; });

    // OnDestroy steps may destroy more; keep going until nothing is left.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        // Steps that call Destroy fill the emptied list, and the outer loop picks that up as the
        // next batch.
        batch.swap(pendingDestroy_);
        for (auto& ref : batch) {
            Object* target = ref.get();
            // An earlier entry of the batch may already have freed this one, for example a parent
            // listed before its child.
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
    // Marked first, so an OnDisable or OnDestroy step that destroys the component again returns at
    // the top.
    c.destroyRequested_ = true;
    c.SetEnabledState(false);
    routines_.StopOwned(&c, true, true);
    // A component whose object was never shown had no OnCreate and so gets no OnDestroy.
    if (c.created_) c.OnDestroy();
    // The lists hold plain pointers, so they have to let go before the component is freed.
    DropFromLists(c);
    listsDirty_ = true;
    c.gameObject().ReleaseComponent(&c);  // frees it
}

void Runtime::DestroyObjectNow(GameObject& object, bool detach) {
    if (object.destroyRequested_) return;
    Ref<GameObject> guard(&object);
    // Shown objects first leave the shown state, so every OnDisable runs before any
    // OnDestroy, as they would for a hidden object.
    object.destroyRequested_ = true;
    // Read before RefreshHierarchyState, which clears the flag because destroyRequested_ is
    // already set. The whole tree then reads as hidden by the time the first OnDisable runs.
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
    ReleaseObject(object, detach);
}

void Runtime::ReleaseObject(GameObject& object, bool detach) {
    // Children go first, then this object's components, last created first. The children
    // leave with this object, so none is taken out of its list one at a time; each is
    // held by a Ref, as a step of an earlier one may destroy a later one at once.
    std::vector<Ref<GameObject>> children;
    children.reserve(object.transform_->children_.size());
    for (Transform* child : object.transform_->children_) children.emplace_back(&child->gameObject());
    for (const Ref<GameObject>& child : children) {
        if (GameObject* c = child.get()) {
            // Children skip DestroyObjectNow: the disabling walk has already covered the whole
            // tree if it was shown. Marking them here makes a later DestroyObjectNow on the same
            // child return at once.
            c->destroyRequested_ = true;
            ReleaseObject(*c, false);
        }
    }
    // The transforms listed here went with their objects, so the pointers must not be followed
    // again.
    object.transform_->children_.clear();
    // Counts down and stops before slot 0: with four components it visits 3, 2 and 1.
    for (std::size_t i = object.components_.size(); i-- > 1;) {
        Component* c = object.components_[i].get();
        c->destroyRequested_ = true;
        // Repeated because the disabling walk runs only for objects that were shown, and a
        // callback since then may have enabled a component again.
        c->SetEnabledState(false);
        routines_.StopOwned(c, true, true);
        if (c->created_) c->OnDestroy();
    }
    // Includes the transform in slot 0; DropFromLists returns at once for a component that was
    // never registered.
    for (const auto& c : object.components_) DropFromLists(*c);

    // Only the top of the destroyed tree has to be searched for and erased, from its parent's
    // children or, for a root, from its scene's roots.
    if (detach) {
        if (Transform* parent = object.transform_->parent_)
            std::erase(parent->children_, object.transform_);
        else
            std::erase(object.scene_->roots_, &object);
    }
    object.transform_->parent_ = nullptr;

    // Frees the object and its components; their Refs read empty.
    if (object.listSlot_ < objects_.size() && objects_[object.listSlot_].get() == &object) {
        // The slot is emptied, not erased, so the other objects' slots stay right until
        // CompactLists. `object` is gone after this.
        objects_[object.listSlot_].reset();
    } else {
        for (auto& entry : objects_)
            if (entry.get() == &object) entry.reset();
    }
    listsDirty_ = true;
}

void Runtime::DropFromLists(Component& c) {
    // Makes a second call for the same component do nothing.
    if (!c.inRuntimeList_) return;
    // The slots are kept exact; the scans are only a safety net.
    if (c.listSlot_ < components_.size() && components_[c.listSlot_] == &c)
        components_[c.listSlot_] = nullptr;
    else
        std::replace(components_.begin(), components_.end(), &c, static_cast<Component*>(nullptr));
    // kNoSlot means the component is not waiting for its start, so pendingStart_ need not be
    // searched.
    if (c.startSlot_ != Component::kNoSlot) {
        if (c.startSlot_ < pendingStart_.size() && pendingStart_[c.startSlot_] == &c)
            pendingStart_[c.startSlot_] = nullptr;
        else
            std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
        c.startSlot_ = Component::kNoSlot;
    }
    c.inRuntimeList_ = false;
}

void Runtime::DropStep(const Component& c, std::uint8_t step) {
    // Clears the bit for this one component, not for its type, and leaves its other bits alone.
    // The slot is checked first, so a component that is not in the list changes nobody's byte.
    if (c.listSlot_ < components_.size() && components_[c.listSlot_] == &c)
        componentSteps_[c.listSlot_] &= static_cast<std::uint8_t>(~step);
}

// Has to be called after each change of started_ or enabledState_. ForEachRunning reads this bit
// before it looks at the component, so a stale clear bit would leave a running component without
// its steps.
void Runtime::SyncRunning(const Component& c) {
    if (c.listSlot_ >= components_.size() || components_[c.listSlot_] != &c) return;
    std::uint8_t& bits = componentSteps_[c.listSlot_];
    bits = c.started_ && c.enabledState_ ? bits | Component::kRunning
                                         : static_cast<std::uint8_t>(bits & ~Component::kRunning);
}

void Runtime::CompactLists() {
    std::erase_if(objects_, [](const auto& o) { return !o; });
    std::size_t kept = 0;
    // Moves the survivors forward in both lists at once and keeps their creation order. From A,
    // null, C, the entry C and its step byte move to slot 1 and the size becomes 2. `kept` never
    // passes `i`, so no unread entry is overwritten.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]) continue;
        components_[kept] = components_[i];
        componentSteps_[kept] = componentSteps_[i];
        components_[kept]->listSlot_ = kept;
        ++kept;
    }
    components_.resize(kept);
    componentSteps_.resize(kept);
    std::erase(pendingStart_, nullptr);
    // Erasing shifted the entries, so the slots are numbered anew; ReleaseObject and DropFromLists
    // rely on them to find an entry without a scan.
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->listSlot_ = i;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) pendingStart_[i]->startSlot_ = i;
    listsDirty_ = false;
}

// ---------------------------------------------------------------------------------------
// Instantiation and templates

GameObject* Runtime::CloneTree(const GameObject& source, Scene& scene, Transform* parent, CloneMap& map) {
    // Callers hold activation around this. Otherwise each added component would run OnCreate
    // before the rest of the tree existed.
    GameObject* copy = CreateObjectIn(scene, source.name_, parent);
    copy->tag_ = source.tag_;
    copy->layer_ = source.layer_;
    // Set after CreateObjectIn has already worked out the shown flag; the refresh in
    // ReleaseActivation brings that flag in line.
    copy->activeSelf_ = source.activeSelf_;
    Transform& t = *copy->transform_;
    t.localPosition_ = source.transform_->localPosition_;
    t.localRotation_ = source.transform_->localRotation_;
    t.localScale_ = source.transform_->localScale_;
    // Records which copy stands for which original; Instantiate uses the pairs to redirect
    // references.
    map.Add(&source, copy);
    map.Add(source.transform_, copy->transform_);

    for (std::size_t i = 1; i < source.components_.size(); ++i) {
        const Component& original = *source.components_[i];
        if (original.destroyRequested_) continue;
        // typeid on the reference gives the component's actual class, which is the key to its copy
        // function.
        const ComponentTypeOps* ops = ComponentTypes::Find(typeid(original));
        if (!ops || !ops->clone) {
            log_.Error(std::string("Cannot copy a component of type ") + typeid(original).name() +
                           ": its type is not registered",
                       &source);
            // Only this component is left out; the object, its other components and its children
            // are still copied.
            continue;
        }
        std::unique_ptr<Component> clone = ops->clone(original);
        // Copied before AddComponent, so the component is registered with its final setting.
        clone->enabled_ = original.enabled_;
        Component* added = copy->AddComponent(std::move(clone));
        map.Add(&original, added);
    }
    for (Transform* child : source.transform_->children_) CloneTree(child->gameObject(), scene, copy->transform_, map);
    return copy;
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent, Scene* into) {
    // The parent's scene wins, then the scene asked for, then the active one; before any scene is
    // loaded the kept scene is used.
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
    // Runs only once the whole tree is copied, since a component may refer to an object that is
    // cloned after it.
    Walk::Remap(*copy, map);
    ReleaseActivation();
    return copy;
}

GameObject* Runtime::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    // Held across the inner call, so OnCreate and the enabling steps already see the copy at its
    // final place.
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
    // The loader's answer is not enough by itself: the library is searched again, and a loader
    // that built its template under another name still gives null.
    if (templateLoader_ && templateLoader_(*this, name))
        for (GameObject* root : templates_->roots_)
            if (root->name_ == name) return root;
    return nullptr;
}

GameObject* Runtime::CreateTemplateRoot(std::string name) { return CreateObjectIn(*templates_, std::move(name)); }

GameObject* Runtime::AddTemplate(std::string name, const GameObject& source) {
    // Templates of the same name are replaced. The walk goes over a copy of the roots because
    // DestroyObjectNow erases from the real list.
    for (GameObject* root : std::vector<GameObject*>(templates_->roots_))
        if (root->name_ == name) DestroyObjectNow(*root);
    CloneMap map;
    HoldActivation();
    GameObject* copy = CloneTree(source, *templates_, nullptr, map);
    ReleaseActivation();
    // CloneTree gives the copy the source's name, so the template name is set afterwards.
    copy->name_ = std::move(name);
    return copy;
}

// ---------------------------------------------------------------------------------------
// Finding

GameObject* Runtime::FindIn(const std::vector<GameObject*>& roots, std::string_view path, bool includeInactive) const {
    std::string_view rest = path;
    const std::string_view first = NextName(rest);
    // Several roots may share a name, so a miss moves on to the next one. For "Canvas/Panel" with
    // two roots named Canvas, the second is tried when the first has no Panel.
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
    // One leading slash is dropped, so "/Canvas/Panel" and "Canvas/Panel" find the same object. An
    // empty path, or a slash alone, gives null.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    // The active scene goes first, so its object wins over a kept one with the same path.
    if (active_)
        if (GameObject* o = FindIn(active_->roots_, path, includeInactive)) return o;
    return FindIn(kept_->roots_, path, includeInactive);
}

GameObject* Runtime::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(nameOrPath, false);
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            // ForEachObject cannot be stopped early, so the test on `found` is what keeps the
            // first match in creation order.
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
            // Adds to what `out` already holds; a caller that reuses the vector clears it first.
            if (o.tag_ == tag) out.push_back(&o);
        },
        false);
}

}  // namespace engine
