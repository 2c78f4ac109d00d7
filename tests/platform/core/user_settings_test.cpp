// The player's settings: defaults with nothing stored, changes kept across launches,
// and bad stored values ignored with a warning that names the key.

#include <functional>
#include <string>

#include "platform/core/user_settings.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

using UserSettingsTest = RuntimeFixture;

TEST_F(UserSettingsTest, NothingStoredGivesTheDefaultsAndWritesNothing) {
    const UserSettings& s = UserSettings::Of(runtime());
    EXPECT_EQ(s.width(), 1280);
    EXPECT_EQ(s.height(), 720);
    EXPECT_FALSE(s.fullscreen());
    EXPECT_EQ(s.frameCap(), 0);
    EXPECT_FLOAT_EQ(s.masterVolume(), 1);
    EXPECT_FLOAT_EQ(s.lookSensitivity(), 1);
    EXPECT_FALSE(s.invertLook());
    Step();
    // rfind with position 0 gives 0 only if the key begins with the prefix, so this asks that no
    // settings key was stored merely by reading defaults.
    for (const auto& entry : prefs().Entries()) EXPECT_NE(entry.key.rfind("Settings.", 0), 0u) << entry.key;
    EXPECT_EQ(logs().Count(LogLevel::Warning), 0u);
}

TEST_F(UserSettingsTest, ChangesAreHeldInRangeAndOutliveTheRun) {
    UserSettings& s = UserSettings::Of(runtime());
    // The revision rises once for each real change, so the test counts from wherever it stands.
    const unsigned before = s.revision();
    s.SetResolution(1920, 1080);
    s.SetFullscreen(true);
    s.SetFrameCap(5000);      // beyond any display: the top of the range
    s.SetMasterVolume(1.5f);  // held at 1, where it was: no news
    s.SetLookSensitivity(2.5f);
    s.SetInvertLook(true);
    // Six setters were called, but the volume was held at 1 and did not change, which leaves five.
    // Setting the same value again below adds nothing either.
    EXPECT_EQ(s.revision(), before + 5);
    s.SetInvertLook(true);
    EXPECT_EQ(s.revision(), before + 5);
    EXPECT_EQ(s.frameCap(), UserSettings::kMaxFrameCap);
    EXPECT_FLOAT_EQ(s.masterVolume(), 1);
    EXPECT_EQ(prefs().GetString("Settings.Resolution"), "1920x1080");

    Relaunch();
    // The settings are fetched anew after the relaunch, since s belongs to the run before; what
    // they hold now can only have come from the store.
    const UserSettings& again = UserSettings::Of(runtime());
    EXPECT_EQ(again.width(), 1920);
    EXPECT_EQ(again.height(), 1080);
    EXPECT_TRUE(again.fullscreen());
    EXPECT_EQ(again.frameCap(), UserSettings::kMaxFrameCap);
    EXPECT_FLOAT_EQ(again.lookSensitivity(), 2.5f);
    EXPECT_TRUE(again.invertLook());

    UserSettings::Of(runtime()).SetFrameCap(0);
    // again refers to the same object the setter was called on, so it sees the change at once.
    EXPECT_EQ(again.frameCap(), 0) << "0 is no cap, not the bottom of the range";
}

// One bad entry: the key the warning must name, how to store the value, and how to tell that the
// setting fell back to its default.
struct BadValue {
    const char* key;
    std::function<void(PrefsStore&)> store;
    std::function<bool(const UserSettings&)> isDefault;
};

TEST_F(UserSettingsTest, ABadStoredValueIsIgnoredWithAWarningNamingTheKey) {
    // The cases mix text that cannot be read, numbers out of range and values of the wrong type,
    // such as the text "60" for a frame cap. A stored number out of range is not moved into range
    // as the setters do: SetFrameCap(5000) gives the top, but a stored 3 gives the default 0.
    const BadValue cases[] = {
        {"Settings.Resolution", [](PrefsStore& p) { p.SetString("Settings.Resolution", "wide"); },
         [](const UserSettings& s) { return s.width() == 1280 && s.height() == 720; }},
        {"Settings.Resolution", [](PrefsStore& p) { p.SetString("Settings.Resolution", "99999x720"); },
         [](const UserSettings& s) { return s.width() == 1280; }},
        {"Settings.Resolution", [](PrefsStore& p) { p.SetInt("Settings.Resolution", 1080); },
         [](const UserSettings& s) { return s.height() == 720; }},
        {"Settings.Fullscreen", [](PrefsStore& p) { p.SetInt("Settings.Fullscreen", 2); },
         [](const UserSettings& s) { return !s.fullscreen(); }},
        {"Settings.FrameCap", [](PrefsStore& p) { p.SetInt("Settings.FrameCap", 3); },
         [](const UserSettings& s) { return s.frameCap() == 0; }},
        {"Settings.FrameCap", [](PrefsStore& p) { p.SetString("Settings.FrameCap", "60"); },
         [](const UserSettings& s) { return s.frameCap() == 0; }},
        {"Settings.MasterVolume", [](PrefsStore& p) { p.SetFloat("Settings.MasterVolume", -0.5f); },
         [](const UserSettings& s) { return s.masterVolume() == 1; }},
        {"Settings.LookSensitivity", [](PrefsStore& p) { p.SetFloat("Settings.LookSensitivity", 0); },
         [](const UserSettings& s) { return s.lookSensitivity() == 1; }},
        {"Settings.InvertLook", [](PrefsStore& p) { p.SetString("Settings.InvertLook", "yes"); },
         [](const UserSettings& s) { return !s.invertLook(); }},
    };
    UserSettings& s = UserSettings::Of(runtime());
    for (const BadValue& c : cases) {
        // Store and log are emptied for each case, so the single warning expected below can only
        // come from this value.
        prefs().DeleteAll();
        logs().Clear();
        c.store(prefs());
        // The same settings object serves all cases, so Load has to put back defaults for keys
        // that are missing or bad, not keep what it held.
        s.Load();
        EXPECT_TRUE(c.isDefault(s)) << c.key;
        // Exactly one: the keys that are absent must not warn.
        EXPECT_EQ(logs().Count(LogLevel::Warning), 1u) << c.key;
        EXPECT_TRUE(logs().Contains(LogLevel::Warning, std::string("'") + c.key + "'")) << c.key;
    }
    // A whole number where a float is kept reads as that number.
    prefs().DeleteAll();
    logs().Clear();
    prefs().SetInt("Settings.MasterVolume", 0);
    s.Load();
    // Zero is a valid volume, that is silence, while the same number was refused above as a look
    // sensitivity.
    EXPECT_FLOAT_EQ(s.masterVolume(), 0);
    EXPECT_EQ(logs().Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace engine::test
