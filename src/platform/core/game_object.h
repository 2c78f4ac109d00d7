#pragma once
// GameObject: a named thing in a scene with a transform and components. The runtime
// owns it; create objects with Runtime::CreateObject and remove them with Destroy.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace engine {

class Runtime;
class Scene;

class GameObject final : public Object {
public:
    GameObject(Runtime& runtime, Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    // --- identity ----------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string_view displayName() const override { return name_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Components that keep the layer elsewhere (a collider's physics entry) hear of the change.
    void SetLayer(int layer);
    Scene& scene() const { return *scene_; }
    Runtime& runtime() const { return *runtime_; }
    // "Canvas/CTFPanel": the names from the scene root down.
    std::string path() const;

    // --- shown state ------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- components -----------------------------------------------------------------------
    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // The cast holds because the other overload returns the pointer it was given or, when T is
        // Transform, the object's existing one; in that case the new transform and its arguments
        // are discarded.
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        // dynamic_cast lets T be a base class or an interface that a component implements; the
        // first match in list order wins.
        for (const auto& c : components_)
            if (!c->destroyRequested_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        // Appends to `out` without clearing it, so results from several objects can build up in
        // one vector.
        for (const auto& c : components_)
            if (!c->destroyRequested_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // A view into the vector: adding or releasing a component can invalidate it.
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    // Hierarchy walks for the lookups above (the transform holds the links).
    int childCount() const;
    GameObject* child(int index) const;
    GameObject* parentObject() const;

    // Called by the runtime (scene loading, destruction); not for game code.
    void ReleaseComponent(Component* component);

private:
    friend class Runtime;
    friend class Transform;

    Runtime* runtime_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    std::size_t listSlot_ = 0;                            // its index in the runtime's object list
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    // Not owning: points at the component held in components_[0].
    Transform* transform_ = nullptr;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, not just for itself.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    // Depth first: this object is tried before its children, and the first child's whole branch
    // before the second child.
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0, n = childCount(); i < n; ++i)
        if (auto* t = child(i)->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (int i = 0, n = childCount(); i < n; ++i) child(i)->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Begins with this object itself and ignores active state, so a component of an inactive
    // ancestor can be returned.
    for (const GameObject* o = this; o; o = o->parentObject())
        if (auto* found = o->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine

#include "platform/core/component_lookup.h"
