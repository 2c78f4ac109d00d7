/*
 * Loads the build's settings from a JSON file, checks the store link and installs the result in
 * the runtime. Load needs no runtime and fills a plain GameSettings; Apply then copies that into
 * the runtime's own service, where Of finds it.
 */
#include "game/game_settings.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/object_reader.h"
#include "platform/scene_io/scene_file.h"

bool GameSettings::ValidStorePage(const std::string& link) {
    // Searching from position 0 alone makes rfind a prefix test, so a scheme further along the
    // link does not count.
    const bool scheme = link.rfind("market://", 0) == 0 || link.rfind("https://", 0) == 0;
    if (!scheme || link.size() > 512) return false;
    // Unsigned, because with a signed char a byte from 0x80 up would be negative and fall under
    // the 0x20 limit.
    for (unsigned char c : link)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\') return false;
    return true;
}

bool GameSettings::Load(const std::filesystem::path& file, GameSettings& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    engine::Json doc;
    if (!engine::ReadJsonFile(file, doc, error)) return false;
    // Read before the engine runs, so nothing in it names objects or assets. A shipped file:
    // an unknown key is a typo and refused.
    engine::LoadContext detached;
    try {
        const engine::ObjectReader in(doc, detached, "game settings {\"storePage\": link, \"adAppKey\": key}",
                                      {"storePage", "adAppKey"});
        // Both keys are read into copies, so a FieldError on either one leaves out as it was.
        std::string storePage = out.storePage;
        std::string adAppKey = out.adAppKey;
        if (in.Optional("storePage", storePage) && !ValidStorePage(storePage))
            in.Refuse("storePage", "a market:// or https:// link without spaces");
        in.Optional("adAppKey", adAppKey);
        out.storePage = std::move(storePage);
        out.adAppKey = std::move(adAppKey);
    } catch (const engine::FieldError& e) {
        error = file.string() + ": " + (e.path().empty() ? "/" : e.path()) + ": " + engine::DescribeFieldError(e, doc);
        return false;
    }
    return true;
}

GameSettings& GameSettings::Of(engine::Runtime& runtime) { return runtime.GetOrAddService<GameSettings>(); }

void GameSettings::Apply(engine::Runtime& runtime, const GameSettings& settings) {
    GameSettings& mine = Of(runtime);
    // Copied field by field: a new setting needs its own line here to reach the runtime.
    mine.storePage = settings.storePage;
    mine.adAppKey = settings.adAppKey;
    if (!settings.storePage.empty()) runtime.application().SetAllowedLinks({settings.storePage});
}
