// Bytes as an asset file of the content folder.

#include <string>
#include <vector>

#include "fuzz_game.h"
#include "platform/scene_io/asset_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzGame game;
    const auto file = game.Write("assets.json", data, size);
    std::vector<std::string> errors;
    engine::AssetDatabase::Of(game.runtime()).LoadFile(file, errors);
    return 0;
}
