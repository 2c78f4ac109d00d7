/*
 * Reads the store page and ad key from an optional JSON file, checks them and shares them through
 * a runtime service. Load fills a plain GameSettings, Apply copies it into the service, and the
 * two static getters read it from there.
 */
#include "shell/game_settings.h"

#include <fstream>

#include "platform/core/runtime.h"
#include "platform/scene_io/json.h"

bool GameSettings::ValidStorePage(const std::string& link) {
    const bool scheme = link.rfind("market://", 0) == 0 || link.rfind("https://", 0) == 0;
    if (!scheme || link.size() > 512) return false;
    // The unsigned type keeps bytes from 0x80 up out of the control-character test; as a signed
    // char they would be negative and be refused.
    for (unsigned char c : link)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\') return false;
    return true;
}

bool GameSettings::Load(const std::filesystem::path& file, GameSettings& out, std::string& error) {
    std::error_code ec;
    // A missing file is no error: `out` keeps the values it came with.
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    // The final false turns parse exceptions off, so malformed text arrives as a discarded value
    // for the next test.
    engine::Json doc = engine::Json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file.string() + ": not a JSON object";
        return false;
    }
    if (auto it = doc.find("storePage"); it != doc.end()) {
        if (!it->is_string() || !ValidStorePage(it->get<std::string>())) {
            error = file.string() + ": /storePage: expected a market:// or https:// link without spaces";
            return false;
        }
        out.storePage = it->get<std::string>();
    }
    if (auto it = doc.find("adAppKey"); it != doc.end()) {
        if (!it->is_string()) {
            error = file.string() + ": /adAppKey: expected a string";
            return false;
        }
        out.adAppKey = it->get<std::string>();
    }
    return true;
}

void GameSettings::Apply(engine::Runtime& runtime, const GameSettings& settings) {
    GameSettings* mine = &runtime.GetOrAddService<GameSettings>();
    mine->storePage = settings.storePage;
    mine->adAppKey = settings.adAppKey;
    // The allowed links become just this page; with no page configured the application's list is
    // left alone.
    if (!settings.storePage.empty()) runtime.application().SetAllowedLinks({settings.storePage});
}

const std::string& GameSettings::StorePage(const engine::Runtime& runtime) {
    // Static, so the returned reference stays valid when the service does not exist.
    static const std::string none;
    const auto* mine = runtime.GetService<GameSettings>();
    return mine ? mine->storePage : none;
}

const std::string& GameSettings::AdAppKey(const engine::Runtime& runtime) {
    static const std::string none;
    const auto* mine = runtime.GetService<GameSettings>();
    return mine ? mine->adAppKey : none;
}
