/*
 * Gives fuzz targets a running game to load their input into, and puts each input on disk for
 * loaders that take a path. The constructor makes the scratch folder before the runtime, whose
 * store may lie inside it, and the destructor takes them down in reverse.
 */
#include "fuzz_game.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/register_all_types.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/type_registry.h"

#ifndef CRYPTSHOT_CONTENT_DIR
#define CRYPTSHOT_CONTENT_DIR "content"
#endif

namespace fuzz {

FuzzGame::FuzzGame(bool dataDir) {
    // A function-local static is initialised once per process, so a second FuzzGame does not
    // register the types again.
    static const bool registered = [] {
        RegisterAllTypes(engine::TypeRegistry::Instance());
        return true;
    }();
    (void)registered;
    // mkdtemp replaces the X's in place, which is why this is a mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "cryptshot-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    scratch_ = pattern;
    engine::RuntimeOptions options;
    if (dataDir) options.dataDir = scratch_ / "data";
    runtime_ = std::make_unique<engine::Runtime>(options);
    std::vector<std::string> errors;
    engine::ContentLibrary::Mount(*runtime_, CRYPTSHOT_CONTENT_DIR, errors);
}

FuzzGame::~FuzzGame() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
}

std::filesystem::path FuzzGame::Write(std::string_view name, const std::uint8_t* data, std::size_t size) const {
    const std::filesystem::path file = scratch_ / name;
    std::filesystem::create_directories(file.parent_path());
    // Truncating matters because targets reuse one name: a shorter input must not keep the tail of
    // a longer one.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace fuzz
