#pragma once
// The data assets of the game (sound clips, sprites, materials, weapon records...),
// by type and name. Content files under `assets/` hold them:
//
//   {"assets": [{"type": "AudioClip", "name": "WitchCry", "length": 2.4}]}
//
// Code may add assets too (tests, generated content).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/service.h"
#include "platform/scene_io/asset.h"

namespace engine {

class Runtime;

class AssetDatabase final : public Service {
public:
    explicit AssetDatabase(Runtime& runtime) : runtime_(runtime) {}
    // The runtime's database, added on first use.
    static AssetDatabase& Of(Runtime& runtime);

    // Reads every `*.json` under `folder` (recursively, in name order). Returns false
    // and fills `errors` (file, JSON path, what was expected) when any file is bad;
    // the assets of good files stay loaded. Every asset of the folder is made before any
    // field is set, so assets may name each other across files whatever their order.
    bool LoadFolder(const std::filesystem::path& folder, std::vector<std::string>& errors);
    bool LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

    void Add(std::type_index type, std::shared_ptr<Asset> asset);
    template <class T>
    std::shared_ptr<T> Add(std::string name) {
        auto asset = std::make_shared<T>();
        asset->name = std::move(name);
        Add(typeid(T), asset);
        return asset;
    }
    std::shared_ptr<Asset> Find(std::type_index type, std::string_view name) const;
    template <class T>
    std::shared_ptr<T> Find(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(Find(typeid(T), name));
    }
    std::size_t size() const;

private:
    Runtime& runtime_;
    std::map<std::type_index, std::map<std::string, std::shared_ptr<Asset>, std::less<>>> assets_;
};

}  // namespace engine
