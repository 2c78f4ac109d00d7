// Bytes as the saved-state file: opened (or moved aside), read, written and flushed.

#include <filesystem>
#include <system_error>

#include "fuzz_game.h"
#include "platform/store/prefs_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzGame game;
    const auto folder = game.scratch() / "store";
    std::error_code ec;
    // Clears whatever the previous input's store left beside its file, so each input starts from
    // its own bytes alone.
    std::filesystem::remove_all(folder, ec);
    const auto file = game.Write("store/prefs.sqlite3", data, size);
    engine::PrefsStore::Settings settings;
    // Errors are expected with damaged bytes, so they are dropped and the calls below run on
    // whatever the store opened.
    settings.onError = [](const std::string&) {};
    settings.openWait = std::chrono::milliseconds(0);
    engine::PrefsStore store(file, std::move(settings));
    for (const auto& entry : store.Entries()) store.HasKey(entry.key);
    store.SetInt("Coins", store.GetInt("Coins") + 1);
    store.SetString("Fuzzed", "yes");
    store.DeleteKey("LevelNum");
    store.Flush();
    return 0;
}
