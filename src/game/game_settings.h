#pragma once
// Settings of the build that game code must not spell as literals: for now the app's
// store page, which the rate prompt opens. They come from `settings/game.json` in the
// content folder:
//
//   {"storePage": "market://details?id=com.cryptshot.game"}
//
// Applying them also puts the store page on the link opener's allowed list, so the
// rate prompt can open it and nothing else.

#include <filesystem>
#include <string>

#include "platform/core/service.h"

namespace engine {
class Runtime;
}

class GameSettings final : public engine::Service {
public:
    std::string storePage;
    std::string adAppKey;  // the ad service checks it (8 lowercase hex characters)

    // Reads `file`; false with a message naming the file and the key when it is not
    // usable. A missing file is not an error: the settings stay empty.
    static bool Load(const std::filesystem::path& file, GameSettings& out, std::string& error);
    // The runtime's settings (made, empty, on first use).
    static GameSettings& Of(engine::Runtime& runtime);
    // Installs the settings in the runtime (replacing earlier ones).
    static void Apply(engine::Runtime& runtime, const GameSettings& settings);

    // A store-page link must be a market or https link without spaces or controls.
    static bool ValidStorePage(const std::string& link);
};
