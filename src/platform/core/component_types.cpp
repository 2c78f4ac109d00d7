/*
 * Holds one program-wide table from C++ type to its copy operations, where setting a type again
 * replaces its entry and finding an unknown type gives null.
 */
#include "platform/core/component_types.h"

namespace engine {

namespace {
std::unordered_map<std::type_index, ComponentTypeOps>& Table() {
    // Built on first use, so registration during static initialisation works.
    static std::unordered_map<std::type_index, ComponentTypeOps> table;
    return table;
}
}  // namespace

void ComponentTypes::Set(std::type_index type, ComponentTypeOps ops) { Table()[type] = std::move(ops); }

const ComponentTypeOps* ComponentTypes::Find(std::type_index type) {
    auto& table = Table();
    auto it = table.find(type);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace engine
