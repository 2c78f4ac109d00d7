#pragma once
// How to copy a component of each type when an object is instantiated from a live
// object or a template. The scene-data registry installs these for every type it
// knows; RegisterCopyable is the plain form for types that copy with their copy
// constructor.

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class Component;
class Object;

// Original -> copy, for every object and component of an instantiated tree, so that
// references inside the tree can be pointed at the copies.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

struct ComponentTypeOps {
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::function<void(Component& copy, const CloneMap&)> remap;  // may be empty
};

class ComponentTypes {
public:
    static void Set(std::type_index type, ComponentTypeOps ops);
    static const ComponentTypeOps* Find(std::type_index type);

    template <class T>
    static void RegisterCopyable() {
        Set(typeid(T), {[](const Component& c) -> std::unique_ptr<Component> {
                            return std::make_unique<T>(static_cast<const T&>(c));
                        },
                        {}});
    }
};

}  // namespace engine
