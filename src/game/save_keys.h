#pragma once
// Every key of the saved progress, in one place: code names a key through these
// constants and builders and never spells one by hand, so a typo cannot quietly read
// an absent key as 0.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/save_key.h"
#include "game/save_key_family.h"

namespace engine {
class DeviceClock;
class Log;
class PrefsStore;
}  // namespace engine

class SaveKeys {
public:
    // --- level progress ---------------------------------------------------------------
    static constexpr SaveKey LevelNum{"LevelNum"};            // open levels; first run stores 1
    static constexpr SaveKey PassedLevels{"PassedLevels"};    // levels won for the first time
    static constexpr SaveKey LevelID{"LevelID"};              // level being played, from 0
    static constexpr SaveKey LevelComplete{"LevelComplete"};  // 0/1, live flag of the level scene
    static constexpr SaveKey LevelFailed{"LevelFailed"};      // 0/1
    static constexpr SaveKey Timer{"Timer"};                  // 0/1: out-of-ammunition screen shown

    // --- coins and guns ---------------------------------------------------------------
    static constexpr SaveKey Coins{"Coins"};
    static constexpr SaveKey FirstRun{"FirstRun"};  // kFirstRunDone once first-run values are stored
    static constexpr SaveKey CarID{"CarID"};        // chosen gun, 0 to 17
    static constexpr SaveKey CarHD{"CarHD"};        // gun of the special-gun screen
    static constexpr SaveKey Weap1{"Weap1"};        // special-gun counters of guns 14 to 17
    static constexpr SaveKey Weap2{"Weap2"};
    static constexpr SaveKey Weap3{"Weap3"};
    static constexpr SaveKey Weap4{"Weap4"};
    static constexpr SaveKey BulletsADs{"BulletsADs"};  // 0/1: an ammunition reward is pending

    // --- energy and timers --------------------------------------------------------------
    static constexpr SaveKey HealthBar{"HealthBar", SaveKind::Float};
    static constexpr SaveKey LastChestOpen{"LastChestOpen", SaveKind::String};  // tick count as text
    static constexpr SaveKey LastEnergyBar{"LastEnergyBar", SaveKind::String};

    // --- one-time prompts ---------------------------------------------------------------
    static constexpr SaveKey TutorialAlreadyShown{"TutorialAlreadyShown", SaveKind::Boolean};
    static constexpr SaveKey DialogueAlreadyShown{"DialogueAlreadyShown", SaveKind::Boolean};
    static constexpr SaveKey RateUs{"RateUs"};  // 0/1

    // --- level lock displays ------------------------------------------------------------
    static constexpr SaveKey level{"level"};
    static constexpr SaveKey levelReached{"levelReached", SaveKind::Integer, 1};

    // --- keys with a number in them ------------------------------------------------------
    static constexpr SaveKeyFamily Car{"Car", "", SaveKind::Integer, 0, 17};  // kOwned = owned
    static constexpr SaveKeyFamily LevelGetGun{"Level", "GetGun", SaveKind::Boolean, 2, 10};
    static constexpr SaveKeyFamily LevelStatus{"level", "Status", SaveKind::String, 1, 9};  // "unlock" = passed
    static constexpr SaveKeyFamily CarColor{"CarColor", "", SaveKind::Integer, 0, 17};      // N is "CarID"
    static constexpr SaveKeyFamily RoofID{"", "RoofID", SaveKind::Integer, 0, 17};          // N is the display's carHD

    // --- values with a meaning -------------------------------------------------------------
    static constexpr int kFirstRunDone = 3;  // "FirstRun" once the first-run values are in
    static constexpr int kOwned = 3;         // "Car" + N of an owned gun; anything else is locked
    static constexpr std::string_view kLevelPassed = "unlock";

    // Every fixed key, in the order above (tools, reports, tests).
    static std::span<const SaveKey> All();

    // Every fixed key and numbered key the game uses whose stored kind is not the one the
    // game reads it as (a hand-edited "Coins" held as text reads as 0): one warning line
    // per key, naming it and both kinds. Returns the keys warned of.
    static std::vector<std::string> WarnOfWrongKinds(const engine::PrefsStore& prefs, engine::Log& log);

    // Reads an integer key with its absent value.
    static int GetInt(const engine::PrefsStore& prefs, const SaveKey& key);
    static void SetInt(engine::PrefsStore& prefs, const SaveKey& key, int value);
    // Reads, adds and stores back; returns the new value.
    static int AddInt(engine::PrefsStore& prefs, const SaveKey& key, int amount);

    // Timestamp keys ("LastChestOpen", "LastEnergyBar") hold a moment of the device clock
    // as its tick count (100 ns units since the start of year 1) in unsigned decimal text.
    // An absent key, an empty string or text that is not such a number reads as 0.
    static std::uint64_t GetTimestamp(const engine::PrefsStore& prefs, const SaveKey& key);
    static void SetTimestamp(engine::PrefsStore& prefs, const SaveKey& key, std::uint64_t ticks);
    // Stores the clock's current local time under `key` and returns the ticks stored.
    static std::uint64_t StampNow(engine::PrefsStore& prefs, const SaveKey& key, const engine::DeviceClock& clock);
    // The text of a timestamp as read above: 0 for anything that is not an unsigned
    // 64-bit decimal number (surrounding blanks and a leading "+" are allowed).
    static std::uint64_t ParseTimestamp(std::string_view text);
};
