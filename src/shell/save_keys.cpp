/*
 * Reads and writes saved integers through SaveKey records, so that each key carries its own
 * fallback for a value not yet stored. AddInt builds on the other two.
 */
#include "shell/save_keys.h"

#include <array>

#include "platform/store/prefs_store.h"

namespace {
// The array's length follows from its entries, and All() hands out a view of it, so a key left off
// this list is not seen there.
constexpr std::array kAll{
    SaveKeys::LevelNum,
    SaveKeys::PassedLevels,
    SaveKeys::LevelID,
    SaveKeys::LevelComplete,
    SaveKeys::LevelFailed,
    SaveKeys::Timer,
    SaveKeys::Coins,
    SaveKeys::FirstRun,
    SaveKeys::CarID,
    SaveKeys::CarHD,
    SaveKeys::Weap1,
    SaveKeys::Weap2,
    SaveKeys::Weap3,
    SaveKeys::Weap4,
    SaveKeys::BulletsADs,
    SaveKeys::HealthBar,
    SaveKeys::LastChestOpen,
    SaveKeys::LastEnergyBar,
    SaveKeys::TutorialAlreadyShown,
    SaveKeys::DialogueAlreadyShown,
    SaveKeys::RateUs,
    SaveKeys::level,
    SaveKeys::levelReached,
};
}  // namespace

std::span<const SaveKey> SaveKeys::All() { return kAll; }

int SaveKeys::GetInt(const engine::PrefsStore& prefs, const SaveKey& key) {
    return prefs.GetInt(key.name, key.absentInt);
}

void SaveKeys::SetInt(engine::PrefsStore& prefs, const SaveKey& key, int value) { prefs.SetInt(key.name, value); }

// A key not stored yet counts from its fallback; 120 stored plus 50 writes and returns 170.
int SaveKeys::AddInt(engine::PrefsStore& prefs, const SaveKey& key, int amount) {
    const int value = GetInt(prefs, key) + amount;
    SetInt(prefs, key, value);
    return value;
}
