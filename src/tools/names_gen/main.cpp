// names_gen: writes the names index from the type registry.
//
//   names_gen [--check] SRC_DIR PAGE      e.g. names_gen src docs/names.md
//
// writes (or, with --check, compares) PAGE; exit 0 done, 1 failure or difference, 2 usage.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/register_all_types.h"
#include "platform/scene_io/type_registry.h"
#include "tools/names_gen/names_index.h"

// Fills the type registry, has NamesIndex match each type to a header under SRC_DIR, and renders
// the page in memory before PAGE is opened, so a failed build leaves the old page untouched.
int main(int argc, char** argv) {
    // argc counts the program name: 3 is a plain run, 4 is accepted only with --check first.
    const bool check = argc == 4 && std::string_view(argv[1]) == "--check";
    if (argc != 3 && !check) {
        std::fprintf(stderr, "usage: names_gen [--check] SRC_DIR PAGE\n");
        return 2;
    }
    const std::filesystem::path src = argv[check ? 2 : 1];
    const std::filesystem::path page = argv[check ? 3 : 2];
    if (!std::filesystem::is_directory(src)) {
        std::fprintf(stderr, "names_gen: %s is not a folder\n", src.string().c_str());
        return 1;
    }
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // Must come before Build, which walks the registered types; an empty registry would give a
    // table without rows.
    RegisterAllTypes(registry);
    std::vector<NamesIndex::Entry> entries;
    std::string error;
    if (!NamesIndex::Build(registry, src, entries, error)) {
        std::fprintf(stderr, "names_gen: %s\n", error.c_str());
        return 1;
    }
    const std::string text = NamesIndex::Page(entries);
    if (check) {
        // Binary mode keeps line endings untranslated for the exact comparison. A missing PAGE
        // reads as empty and so counts as different.
        std::ifstream in(page, std::ios::binary);
        const std::string committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (committed == text) return 0;
        std::fprintf(stderr, "names_gen: %s differs from the type registry: run names_gen %s %s\n",
                     page.string().c_str(), src.string().c_str(), page.string().c_str());
        return 1;
    }
    std::ofstream out(page, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so the test below also catches late write errors such as a full
    // disk.
    out.close();
    if (!out) {
        std::fprintf(stderr, "names_gen: cannot write %s\n", page.string().c_str());
        return 1;
    }
    std::printf("names_gen: %zu types\n", entries.size());
    return 0;
}
