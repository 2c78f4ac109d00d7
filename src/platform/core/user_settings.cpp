/*
 * Holds the player's display, sound, look and touch settings in memory and mirrors them in the
 * runtime's PrefsStore. Construction reads every key; a missing one silently gives the default,
 * while one of the wrong kind or out of range also logs a warning. The numeric setters clamp
 * instead of rejecting. Each setter writes the store first, then updates its field and calls
 * Changed() only if the value differs, whereas a full load calls Changed() once at its end.
 */
#include "platform/core/user_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "platform/core/runtime.h"

namespace engine {

namespace {

// Without a format argument to_chars writes the shortest text that reads back as the same float,
// so 0.1f gives 0.1. It adds no terminator, hence the explicit end pointer.
std::string Number(float v) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

const char* KindName(PrefsStore::Kind kind) {
    switch (kind) {
        case PrefsStore::Kind::Int: return "an int";
        case PrefsStore::Kind::Float: return "a float";
        case PrefsStore::Kind::String: return "a string";
    }
    return "?";
}

}  // namespace

UserSettings::UserSettings(Runtime& runtime) : runtime_(runtime) { Load(); }

UserSettings& UserSettings::Of(Runtime& runtime) { return runtime.GetOrAddService<UserSettings>(); }

// Leaves width and height untouched on failure. Signs and sizes are not judged here: "-5x10"
// parses, and LoadResolution's range check turns it down.
bool UserSettings::ParseResolution(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* mid = begin + x;
    const char* end = begin + text.size();
    auto a = std::from_chars(begin, mid, w);
    auto b = std::from_chars(mid + 1, end, h);
    // Each number must fill its whole side. In "1920x1080" the x is at 4, so the first parse must
    // stop there and the second at the end; "1920x1080p" and "1920x1080x2" both fail. A number too
    // big for an int fails through ec.
    if (a.ec != std::errc() || a.ptr != mid || b.ec != std::errc() || b.ptr != end || x == 0) return false;
    width = w;
    height = h;
    return true;
}

// Each loader sets its field whatever the store holds, so a repeated call leaves no old value
// behind. Changed() waits until all fields are consistent.
void UserSettings::Load() {
    LoadResolution();
    LoadFullscreen();
    LoadFrameCap();
    LoadMasterVolume();
    LoadLookSensitivity();
    LoadInvertLook();
    LoadRenderScale();
    LoadTouchControlsAlwaysOn();
    Changed();
}

// Only logs: the bad entry stays in the store until a setter overwrites it. Callers must have put
// the default in place already.
void UserSettings::Ignore(std::string_view key, std::string_view why) {
    runtime_.log().Warning("settings: ignored the stored '" + std::string(key) + "': " + std::string(why) +
                           "; the default is used");
}

void UserSettings::LoadResolution() {
    // Set first, so that every early return below leaves a complete default pair.
    width_ = 1280;
    height_ = 720;
    const PrefsStore& prefs = runtime_.prefs();
    const auto kind = prefs.KindOf(kResolutionKey);
    if (!kind) return;
    if (*kind != PrefsStore::Kind::String)
        return Ignore(kResolutionKey, std::string(KindName(*kind)) + ", not a string");
    const std::string text = prefs.GetString(kResolutionKey);
    int w = 0, h = 0;
    // The stored text can have any length, so the warning quotes at most 40 characters.
    if (!ParseResolution(text, w, h)) return Ignore(kResolutionKey, "'" + text.substr(0, 40) + "' is not WIDTHxHEIGHT");
    // The pair stands or falls together: one side out of range discards both.
    if (w < kMinWidth || w > kMaxWidth || h < kMinHeight || h > kMaxHeight)
        return Ignore(kResolutionKey, text + " is outside " + std::to_string(kMinWidth) + "x" +
                                          std::to_string(kMinHeight) + " to " + std::to_string(kMaxWidth) + "x" +
                                          std::to_string(kMaxHeight));
    width_ = w;
    height_ = h;
}

namespace {

// An int key holding 0 or 1; empty (with `why`) otherwise.
std::optional<bool> StoredSwitch(const PrefsStore& prefs, std::string_view key, std::string& why) {
    const auto kind = prefs.KindOf(key);
    // A missing key leaves `why` empty, which is how callers tell it from a bad value and stay
    // silent.
    if (!kind) return std::nullopt;
    if (*kind != PrefsStore::Kind::Int) {
        why = std::string(KindName(*kind)) + ", not an int";
        return std::nullopt;
    }
    const int v = prefs.GetInt(key);
    if (v != 0 && v != 1) {
        why = std::to_string(v) + " is neither 0 nor 1";
        return std::nullopt;
    }
    return v == 1;
}

// A float key (an int is taken too); empty (with `why`) for another kind.
std::optional<float> StoredNumber(const PrefsStore& prefs, std::string_view key, std::string& why) {
    const auto kind = prefs.KindOf(key);
    if (!kind) return std::nullopt;
    if (*kind == PrefsStore::Kind::Float) return prefs.GetFloat(key);
    // A volume stored as the int 1 is read as 1.0; the caller still checks the range.
    if (*kind == PrefsStore::Kind::Int) return static_cast<float>(prefs.GetInt(key));
    why = std::string(KindName(*kind)) + ", not a number";
    return std::nullopt;
}

}  // namespace

void UserSettings::LoadFullscreen() {
    std::string why;
    const auto v = StoredSwitch(runtime_.prefs(), kFullscreenKey, why);
    // A missing and a rejected value both end as false; only the rejected one filled `why`.
    fullscreen_ = v.value_or(false);
    if (!why.empty()) Ignore(kFullscreenKey, why);
}

void UserSettings::LoadInvertLook() {
    std::string why;
    const auto v = StoredSwitch(runtime_.prefs(), kInvertLookKey, why);
    invertLook_ = v.value_or(false);
    if (!why.empty()) Ignore(kInvertLookKey, why);
}

void UserSettings::LoadTouchControlsAlwaysOn() {
    std::string why;
    const auto v = StoredSwitch(runtime_.prefs(), kTouchControlsKey, why);
    touchControlsAlwaysOn_ = v.value_or(false);
    if (!why.empty()) Ignore(kTouchControlsKey, why);
}

void UserSettings::LoadFrameCap() {
    frameCap_ = 0;
    const PrefsStore& prefs = runtime_.prefs();
    const auto kind = prefs.KindOf(kFrameCapKey);
    if (!kind) return;
    if (*kind != PrefsStore::Kind::Int) return Ignore(kFrameCapKey, std::string(KindName(*kind)) + ", not an int");
    const int v = prefs.GetInt(kFrameCapKey);
    // 0 is accepted besides the range, matching what SetFrameCap stores for zero or negative
    // input.
    if (v != 0 && (v < kMinFrameCap || v > kMaxFrameCap))
        return Ignore(kFrameCapKey, std::to_string(v) + " is neither 0 nor within " + std::to_string(kMinFrameCap) +
                                        " to " + std::to_string(kMaxFrameCap));
    frameCap_ = v;
}

void UserSettings::LoadMasterVolume() {
    masterVolume_ = 1;
    std::string why;
    const auto v = StoredNumber(runtime_.prefs(), kMasterVolumeKey, why);
    if (!why.empty()) return Ignore(kMasterVolumeKey, why);
    if (!v) return;
    // Written as a negated range test because NaN fails both comparisons and is so rejected;
    // testing for below 0 or above 1 would let it through.
    if (!(*v >= 0 && *v <= 1)) return Ignore(kMasterVolumeKey, Number(*v) + " is outside 0 to 1");
    masterVolume_ = *v;
}

void UserSettings::LoadLookSensitivity() {
    lookSensitivity_ = 1;
    std::string why;
    const auto v = StoredNumber(runtime_.prefs(), kLookSensitivityKey, why);
    if (!why.empty()) return Ignore(kLookSensitivityKey, why);
    if (!v) return;
    // Both limits are themselves valid, and NaN is rejected as for the volume.
    if (!(*v >= kMinLookSensitivity && *v <= kMaxLookSensitivity))
        return Ignore(kLookSensitivityKey,
                      Number(*v) + " is outside " + Number(kMinLookSensitivity) + " to " + Number(kMaxLookSensitivity));
    lookSensitivity_ = *v;
}

void UserSettings::LoadRenderScale() {
    renderScale_ = kDefaultRenderScale;
    std::string why;
    const auto v = StoredNumber(runtime_.prefs(), kRenderScaleKey, why);
    if (!why.empty()) return Ignore(kRenderScaleKey, why);
    if (!v) return;
    if (!(*v >= kMinRenderScale && *v <= kMaxRenderScale))
        return Ignore(kRenderScaleKey,
                      Number(*v) + " is outside " + Number(kMinRenderScale) + " to " + Number(kMaxRenderScale));
    renderScale_ = *v;
}

void UserSettings::SetResolution(int width, int height) {
    // Each side is clamped on its own, so the aspect ratio can change.
    width = std::clamp(width, kMinWidth, kMaxWidth);
    height = std::clamp(height, kMinHeight, kMaxHeight);
    // Stored before the equality test on purpose: after an unreadable entry was ignored, setting
    // 1280x720 equals the default in memory, yet the bad entry still has to be replaced.
    runtime_.prefs().SetString(kResolutionKey, std::to_string(width) + "x" + std::to_string(height));
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Changed();
}

void UserSettings::SetFullscreen(bool on) {
    // Must be an int 0 or 1, the only form StoredSwitch accepts on the next load.
    runtime_.prefs().SetInt(kFullscreenKey, on ? 1 : 0);
    if (on == fullscreen_) return;
    fullscreen_ = on;
    Changed();
}

void UserSettings::SetFrameCap(int framesPerSecond) {
    // A positive value below kMinFrameCap is raised to it, not turned into 0.
    const int cap = framesPerSecond <= 0 ? 0 : std::clamp(framesPerSecond, kMinFrameCap, kMaxFrameCap);
    runtime_.prefs().SetInt(kFrameCapKey, cap);
    if (cap == frameCap_) return;
    frameCap_ = cap;
    Changed();
}

void UserSettings::SetMasterVolume(float volume) {
    // NaN has no place in a clamp, would be rejected on the next load, and never equals the field,
    // so each call would report a change.
    if (std::isnan(volume)) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    runtime_.prefs().SetFloat(kMasterVolumeKey, volume);
    // Compares the clamped value: with the volume at 1, asking for 1.5 stores 1 and reports no
    // change.
    if (volume == masterVolume_) return;
    masterVolume_ = volume;
    Changed();
}

void UserSettings::SetRenderScale(float scale) {
    if (std::isnan(scale)) return;
    scale = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
    runtime_.prefs().SetFloat(kRenderScaleKey, scale);
    // An exact comparison is enough, as it only decides whether to call Changed().
    if (scale == renderScale_) return;
    renderScale_ = scale;
    Changed();
}

void UserSettings::SetLookSensitivity(float factor) {
    if (std::isnan(factor)) return;
    factor = std::clamp(factor, kMinLookSensitivity, kMaxLookSensitivity);
    runtime_.prefs().SetFloat(kLookSensitivityKey, factor);
    if (factor == lookSensitivity_) return;
    lookSensitivity_ = factor;
    Changed();
}

void UserSettings::SetInvertLook(bool on) {
    runtime_.prefs().SetInt(kInvertLookKey, on ? 1 : 0);
    if (on == invertLook_) return;
    invertLook_ = on;
    Changed();
}

void UserSettings::SetTouchControlsAlwaysOn(bool on) {
    runtime_.prefs().SetInt(kTouchControlsKey, on ? 1 : 0);
    if (on == touchControlsAlwaysOn_) return;
    // Assigned before Changed(), so anything that reads the setting from there gets the new value.
    touchControlsAlwaysOn_ = on;
    Changed();
}

}  // namespace engine
