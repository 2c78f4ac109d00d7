/*
 * Builds the key code lookup tables at compile time from the macro lists in the header, so no
 * start-up work or allocation is needed. Printing indexes a table by value, while parsing does a
 * binary search over primary names and aliases sorted without regard to case. The static_asserts
 * stop the build when an edit to the lists breaks the order, the maximum or the uniqueness that
 * these lookups depend on.
 */
#include "platform/devices/key_code.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace engine {
namespace {

struct NamedKeyCode {
    std::string_view name;
    KeyCode code;
};

#define CRYPTSHOT_KEY_CODE_ENTRY(name, value) NamedKeyCode{#name, KeyCode::name},
constexpr NamedKeyCode kPrimary[] = {CRYPTSHOT_KEY_CODES(CRYPTSHOT_KEY_CODE_ENTRY)};
// Kept apart from kPrimary so that aliases only parse: "LeftApple" gives 310, and 310 prints as
// "LeftCommand".
constexpr NamedKeyCode kAliases[] = {CRYPTSHOT_KEY_CODE_ALIASES(CRYPTSHOT_KEY_CODE_ENTRY)};
#undef CRYPTSHOT_KEY_CODE_ENTRY

constexpr std::size_t kPrimaryCount = std::size(kPrimary);
constexpr std::size_t kNameCount = kPrimaryCount + std::size(kAliases);

constexpr char Lower(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive three-way compare, so one sorted table serves both lookups.
constexpr int CompareIgnoringCase(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char ca = Lower(a[i]);
        const char cb = Lower(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // With a common prefix the shorter name sorts first, so "F1" comes before "F10".
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

constexpr bool PrimaryIsStrictlyAscending() {
    for (std::size_t i = 1; i < kPrimaryCount; ++i) {
        if (static_cast<int>(kPrimary[i - 1].code) >= static_cast<int>(kPrimary[i].code)) return false;
    }
    return true;
}
static_assert(PrimaryIsStrictlyAscending(), "list key codes in ascending value order, once each");
// kNameByValue is sized by kMaxKeyCode, so a new highest code must raise that constant too.
static_assert(static_cast<int>(kPrimary[kPrimaryCount - 1].code) == kMaxKeyCode);

constexpr std::array<KeyCode, kPrimaryCount> kAllCodes = [] {
    std::array<KeyCode, kPrimaryCount> codes{};
    for (std::size_t i = 0; i < kPrimaryCount; ++i) codes[i] = kPrimary[i].code;
    return codes;
}();

// Indexed by value: printing a code is a single load.
constexpr std::array<std::string_view, kMaxKeyCode + 1> kNameByValue = [] {
    std::array<std::string_view, kMaxKeyCode + 1> names{};
    // Values between members, such as 1 to 7, keep an empty name; TouchControls::QueueKey relies
    // on that to reject them.
    for (const NamedKeyCode& entry : kPrimary) names[static_cast<std::size_t>(entry.code)] = entry.name;
    return names;
}();

constexpr std::array<NamedKeyCode, kNameCount> kByName = [] {
    std::array<NamedKeyCode, kNameCount> all{};
    std::size_t i = 0;
    for (const NamedKeyCode& entry : kPrimary) all[i++] = entry;
    for (const NamedKeyCode& entry : kAliases) all[i++] = entry;
    std::sort(all.begin(), all.end(),
              [](const NamedKeyCode& a, const NamedKeyCode& b) { return CompareIgnoringCase(a.name, b.name) < 0; });
    return all;
}();

constexpr bool NamesDifferIgnoringCase() {
    for (std::size_t i = 1; i < kNameCount; ++i) {
        // Comparing neighbours is enough, because sorting has put equal names side by side.
        if (CompareIgnoringCase(kByName[i - 1].name, kByName[i].name) == 0) return false;
    }
    return true;
}
// Otherwise a case-insensitive lookup would be ambiguous.
static_assert(NamesDifferIgnoringCase(), "key code names must differ ignoring case");

}  // namespace

std::string_view KeyCodeName(KeyCode code) noexcept {
    const int value = static_cast<int>(code);
    // The enum can hold any int through a cast, so the range is checked before indexing.
    if (value < 0 || value > kMaxKeyCode) return {};
    return kNameByValue[static_cast<std::size_t>(value)];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name, bool ignoreCase) noexcept {
    const auto it = std::lower_bound(
        kByName.begin(), kByName.end(), name,
        [](const NamedKeyCode& entry, std::string_view wanted) { return CompareIgnoringCase(entry.name, wanted) < 0; });
    // lower_bound gives the first name not below the wanted one, which may be the end or a
    // different name.
    if (it == kByName.end() || CompareIgnoringCase(it->name, name) != 0) return std::nullopt;
    // The search ignores case either way; an exact lookup of "leftshift" finds LeftShift and is
    // turned down here.
    if (!ignoreCase && it->name != name) return std::nullopt;
    return it->code;
}

std::span<const KeyCode> AllKeyCodes() noexcept { return kAllCodes; }

}  // namespace engine
