#pragma once
// The names index (docs/names.md): every type the registry knows (what scene data,
// templates and scripts can name), with its folder, the header that declares it and
// that header's first comment line. It is the glossary of the game's odd names (U1,
// T_Roof1, Admanager2, toggel_move...), generated so it cannot go stale.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class TypeRegistry;
}

class NamesIndex {
public:
    struct Entry {
        std::string name;  // as registered
        std::string kind;  // component, asset or static
        std::string file;  // the declaring header, relative to src/ ("level/destructable.h")
        std::string summary;
    };

    // Finds each registered type's header under `src`; false with `error` naming every
    // type whose header it cannot tell.
    static bool Build(const engine::TypeRegistry& registry, const std::filesystem::path& src, std::vector<Entry>& out,
                      std::string& error);
    // The Markdown page.
    static std::string Page(const std::vector<Entry>& entries);
    // "HUDManager" -> "hud_manager", "T_Money" -> "t_money", "Admanager2" -> "admanager2".
    static std::string SnakeCase(const std::string& name);
};
