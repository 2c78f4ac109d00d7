#pragma once
// Resolves the names in scene data while values are read: objects by path, templates
// and assets by name. The scene loader, the template loader and the script runner each
// give their own view (a scene still being built is not findable through the runtime).

#include <memory>
#include <string_view>
#include <typeindex>

namespace engine {

class Asset;
class GameObject;
class Runtime;

class LoadContext {
public:
    explicit LoadContext(Runtime& runtime) : runtime_(&runtime) {}
    // For files read before an engine runs (settings): names resolve to nothing.
    LoadContext() = default;
    virtual ~LoadContext() = default;

    // Only for a context made with a runtime.
    Runtime& runtime() const { return *runtime_; }
    // An object of the scene by its path from the scene root, else a template by name.
    virtual GameObject* ResolveObject(std::string_view path);
    std::shared_ptr<Asset> ResolveAsset(std::type_index type, std::string_view name);

private:
    Runtime* runtime_ = nullptr;
};

}  // namespace engine
