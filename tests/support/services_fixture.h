#pragma once
// The fixture of the service tests: the runtime fixture with every engine type
// registered, listener settings reset around each test, and helpers that write small
// content folders and reach fields through the registry as scene data and scripts do.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_io/json.h"
#include "platform/scene_io/type_registry.h"
#include "support/runtime_fixture.h"

namespace engine::test {

class ServicesTest : public RuntimeFixture {
protected:
    ServicesTest();
    void TearDown() override;

    // Writes `text` to `relative` under the data folder, making folders; returns its path.
    std::filesystem::path WriteFile(const std::string& relative, std::string_view text);
    // Mounts the content folder `relative` of the data folder; the errors, if any.
    std::vector<std::string> Mount(const std::string& relative);
    // Builds a scene file into the active scene as a scene load would; the errors.
    std::vector<std::string> BuildScene(const std::filesystem::path& file);

    static const TypeInfo& Type(std::string_view name);
    // A field of a component through the registry.
    Json Get(Component& component, std::string_view type, std::string_view field);
    void Set(Component& component, std::string_view type, std::string_view field, const Json& value);
    // An operation through the registry, with its arguments as a JSON list.
    Json Call(Component& component, std::string_view type, std::string_view operation,
              const Json& args = Json::array());
};

}  // namespace engine::test
