/*
 * Keeps an object's components together and passes its state changes on. Layer changes go straight
 * to the components, while activation and newly added components go through the runtime. The
 * component list owns everything, and the transform is in it from construction on, which the path
 * and child lookups rely on.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace engine {

GameObject::GameObject(Runtime& runtime, Scene& scene, std::string name)
    : runtime_(&runtime), scene_(&scene), name_(std::move(name)) {
    // Wired by hand, because AddComponent answers a transform with the existing transform_, which
    // is still null here.
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform->created_ = true;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // The list is destroyed after this body, so component destructors find no owner instead of a
    // half-destroyed one.
    for (auto& c : components_) c->gameObject_ = nullptr;
}

std::string GameObject::path() const {
    std::string result = name_;
    for (const Transform* t = transform_->parent(); t; t = t->parent()) result = t->gameObject().name() + "/" + result;
    return result;
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    for (const auto& component : components_) component->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Set before both runtime calls, so they see the new value.
    activeSelf_ = active;
    runtime_->RefreshHierarchyState(*this);
    runtime_->SyncSubtree(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (component->isTransform()) return transform_;  // one transform per object
    Component* raw = component.get();
    // Owner and list entry are in place before Register sees the component.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    runtime_->Register(*raw);
    return raw;
}

void GameObject::ReleaseComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == component; });
    // Erasing destroys the component, so the caller's pointer dangles afterwards.
    if (it != components_.end()) components_.erase(it);
}

int GameObject::childCount() const { return transform_->childCount(); }
GameObject* GameObject::child(int index) const { return &transform_->GetChild(index)->gameObject(); }
GameObject* GameObject::parentObject() const {
    return transform_->parent() ? &transform_->parent()->gameObject() : nullptr;
}

}  // namespace engine
