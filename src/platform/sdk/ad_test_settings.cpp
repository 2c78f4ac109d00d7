/*
 * Turns text into ad test settings, one key and value at a time. Load cuts a file into entries and
 * hands each to Set, which picks the parser for that key; a run-time change can call Set directly
 * and meets the same checks. A field changes only when its value parses and lies in range, so a
 * refused value leaves the old one standing.
 */
#include "platform/sdk/ad_test_settings.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "platform/files/regular_file.h"

namespace engine {

namespace {

// Accepts the text only if all of it is a number: "2s" stops at the 's' and fails. The negated
// range test also turns away NaN, which from_chars can parse and which compares false with both
// bounds.
bool ParseFloat(const std::string& text, float lo, float hi, float& out) {
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

bool ParseSwitch(const std::string& text, bool& out) {
    if (text == "on" || text == "true" || text == "1") return out = true, true;
    if (text == "off" || text == "false" || text == "0") return out = false, true;
    return false;
}

// The '\r' lets files with Windows line ends parse like the others.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

bool AdTestSettings::Set(const std::string& key, const std::string& value, std::string& error) {
    bool ok = false;
    if (key == "playSeconds")
        ok = ParseFloat(value, 0, 3600, playSeconds);
    else if (key == "loadSeconds")
        ok = ParseFloat(value, 0, 3600, loadSeconds);
    else if (key == "fillRate")
        ok = ParseFloat(value, 0, 1, fillRate);
    else if (key == "failLoads")
        ok = ParseSwitch(value, failLoads);
    else if (key == "failShows")
        ok = ParseSwitch(value, failShows);
    else if (key == "closeBeforeReward")
        ok = ParseSwitch(value, closeBeforeReward);
    else if (key == "rewardName")
        ok = !value.empty() && value.size() <= 64 && (rewardName = value, true);
    else if (key == "rewardAmount") {
        // Parsed as a float, then held to whole numbers: "2.5" casts to 2, which differs from 2.5,
        // so it is refused. The range check runs first and keeps the cast within int.
        float v = 0;
        ok = ParseFloat(value, 0, 1000000, v) && v == static_cast<float>(static_cast<int>(v));
        if (ok) rewardAmount = static_cast<int>(v);
    } else {
        error = "unknown ad test setting '" + key +
                "' (playSeconds, loadSeconds, fillRate, failLoads, failShows, closeBeforeReward, rewardName, "
                "rewardAmount)";
        return false;
    }
    if (!ok) error = "bad value '" + value + "' for ad test setting '" + key + "'";
    return ok;
}

bool AdTestSettings::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // exists() follows links, so a link to a missing target looks absent; the symlink test sends
    // it on to the read instead of letting it pass as a missing file.
    if (!std::filesystem::exists(file, ec) && !std::filesystem::is_symlink(file, ec)) return true;
    std::string text, reason;
    // A handful of lines: anything near this size is not a settings file.
    constexpr std::size_t kMaxBytes = 64 * 1024;
    if (!ReadRegularFile(file, kMaxBytes, text, reason)) {
        error = file.string() + ": cannot be read: " + reason;
        return false;
    }
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        // Only the first blank splits, so "rewardName Virtual Item" gives the value "Virtual
        // Item". A key alone gets an empty value, which Set refuses.
        const auto space = line.find_first_of(" \t");
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : Trim(line.substr(space));
        std::string why;
        if (!Set(key, value, why)) {
            error = file.string() + ":" + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace engine
