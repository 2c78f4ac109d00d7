#pragma once
// How the local ad service behaves: how long a test ad plays, how long a load takes,
// how many loads fill, and which failures to stage. Read from `ad_test_settings.txt`
// in the data folder (one `key value` per line, `#` starts a comment) and settable at
// run time (the scenario verb `ads`), so every failure path can be played.
//
//   playSeconds 5        # a shown ad plays this long (unscaled time), then closes
//   loadSeconds 1        # a load completes this long after it was asked for
//   fillRate 1           # share of loads that find an ad, 0..1 (spread evenly, no dice)
//   failLoads off        # every load fails with an error
//   failShows off        # every show fails with an error
//   closeBeforeReward off  # the viewer closes rewarded videos before their reward
//   rewardName Virtual Item
//   rewardAmount 1

#include <filesystem>
#include <string>

namespace engine {

struct AdTestSettings {
    float playSeconds = 5;
    float loadSeconds = 1;
    float fillRate = 1;
    bool failLoads = false;
    bool failShows = false;
    bool closeBeforeReward = false;
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;

    // Sets one setting from its text; false with a message naming the key otherwise.
    bool Set(const std::string& key, const std::string& value, std::string& error);
    // Reads `file` over these values; a missing file is no error. The message names
    // the file and line of the first bad entry (the entries before it are kept).
    bool Load(const std::filesystem::path& file, std::string& error);
    static const char* FileName() { return "ad_test_settings.txt"; }
};

}  // namespace engine
