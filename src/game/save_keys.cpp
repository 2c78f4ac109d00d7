/*
 * Implements access to the saved progress: integer reads with a default per key, timestamps kept
 * as decimal text, and a check of stored kinds. The integer and timestamp helpers take their names
 * from SaveKey constants, and AddInt and StampNow are built on the plain getters and setters. The
 * kind check walks the fixed keys and the numbered families and changes nothing in the store.
 */
#include "game/save_keys.h"

#include <array>
#include <charconv>
#include <string>

#include "platform/core/device_clock.h"
#include "platform/core/log.h"
#include "platform/store/prefs_store.h"

namespace {
// Kept by hand beside the constants: a key left out here is missing from All() and from the kind
// check.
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

namespace {

engine::PrefsStore::Kind StoredKindOf(SaveKind kind) {
    switch (kind) {
        case SaveKind::Float: return engine::PrefsStore::Kind::Float;
        case SaveKind::String: return engine::PrefsStore::Kind::String;
        case SaveKind::Integer:
        // Booleans share the integer kind, since FlagStore writes them as 1 and 0.
        case SaveKind::Boolean: break;
    }
    return engine::PrefsStore::Kind::Int;
}

const char* KindText(engine::PrefsStore::Kind kind) {
    switch (kind) {
        case engine::PrefsStore::Kind::Float: return "a float";
        case engine::PrefsStore::Kind::String: return "text";
        case engine::PrefsStore::Kind::Int: break;
    }
    return "an integer";
}

}  // namespace

std::vector<std::string> SaveKeys::WarnOfWrongKinds(const engine::PrefsStore& prefs, engine::Log& log) {
    std::vector<std::string> wrong;
    auto check = [&](const std::string& name, SaveKind kind) {
        const auto stored = prefs.KindOf(name);
        const auto wanted = StoredKindOf(kind);
        // An absent key has no stored kind and is not reported.
        if (!stored || *stored == wanted) return;
        log.Warning("prefs: the saved '" + name + "' holds " + KindText(*stored) + " where the game keeps " +
                    KindText(wanted) + "; it reads as if absent until the game stores it again");
        wrong.push_back(name);
    };
    for (const SaveKey& key : kAll) check(std::string(key.name), key.kind);
    // Both ends of a family's range are included: RoofID runs from "0RoofID" to "17RoofID", 18
    // names. A new family must be added to this list to be checked.
    for (const SaveKeyFamily* family : {&Car, &LevelGetGun, &LevelStatus, &CarColor, &RoofID}) {
        for (int n = family->first; n <= family->last; ++n) check(family->Name(n), family->kind);
    }
    return wrong;
}

int SaveKeys::GetInt(const engine::PrefsStore& prefs, const SaveKey& key) {
    return prefs.GetInt(key.name, key.absentInt);
}

void SaveKeys::SetInt(engine::PrefsStore& prefs, const SaveKey& key, int value) { prefs.SetInt(key.name, value); }

int SaveKeys::AddInt(engine::PrefsStore& prefs, const SaveKey& key, int amount) {
    // The sum starts from the key's absent value: adding 1 to an absent levelReached stores 2,
    // while an absent Coins gives 1.
    const int value = GetInt(prefs, key) + amount;
    SetInt(prefs, key, value);
    return value;
}

std::uint64_t SaveKeys::ParseTimestamp(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars does not accept a leading plus, so one is dropped here: " +42 " becomes "42".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // After that single plus a digit must follow, so "++5", "+ 5" and "-5" all give 0.
    if (text.empty() || text.front() < '0' || text.front() > '9') return 0;
    std::uint64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // Partial and overflowing numbers count as no timestamp: "12x" stops before the x, and
    // 18446744073709551616 is one past the 64-bit maximum, so both give 0.
    if (error != std::errc{} || end != text.data() + text.size()) return 0;
    return ticks;
}

std::uint64_t SaveKeys::GetTimestamp(const engine::PrefsStore& prefs, const SaveKey& key) {
    return ParseTimestamp(prefs.GetString(key.name));
}

void SaveKeys::SetTimestamp(engine::PrefsStore& prefs, const SaveKey& key, std::uint64_t ticks) {
    prefs.SetString(key.name, std::to_string(ticks));
}

std::uint64_t SaveKeys::StampNow(engine::PrefsStore& prefs, const SaveKey& key, const engine::DeviceClock& clock) {
    // The clock is read once, so the returned ticks are exactly the ones stored.
    const auto ticks = static_cast<std::uint64_t>(clock.NowTicks());
    SetTimestamp(prefs, key, ticks);
    return ticks;
}
