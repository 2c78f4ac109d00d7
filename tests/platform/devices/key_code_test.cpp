/*
 * Pins down key codes from three sides: the stored integers, the names, and the helpers that turn
 * a name or a joystick and button pair into a code. The tables hold expected results written out
 * by hand, while the sweeps walk AllKeyCodes() and the integers around it, so a duplicated or
 * nameless entry shows up even when no table row mentions it. The tests share no state and can run
 * in any order.
 */
#include "platform/devices/key_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace engine {
namespace {

// Saved bindings store these numbers: a shifted value silently rebinds players' keys.
TEST(KeyCode, BindingValues) {
    struct Case {
        KeyCode code;
        int value;
    };
    // Numbered joystick codes follow 350 + (joystick - 1) * 20 + button: Joystick3Button7 is 350 +
    // 40 + 7 = 397 and Joystick8Button19 is 350 + 140 + 19 = 509. RightCommand and RightApple are
    // two spellings of the same value, 309.
    const Case cases[] = {
        {KeyCode::None, 0},
        {KeyCode::Backspace, 8},
        {KeyCode::Return, 13},
        {KeyCode::Escape, 27},
        {KeyCode::Space, 32},
        {KeyCode::Alpha0, 48},
        {KeyCode::Alpha1, 49},
        {KeyCode::Alpha9, 57},
        {KeyCode::At, 64},
        {KeyCode::LeftBracket, 91},
        {KeyCode::BackQuote, 96},
        {KeyCode::A, 97},
        {KeyCode::X, 120},
        {KeyCode::Z, 122},
        {KeyCode::Delete, 127},
        {KeyCode::Keypad0, 256},
        {KeyCode::KeypadEquals, 272},
        {KeyCode::UpArrow, 273},
        {KeyCode::PageDown, 281},
        {KeyCode::F1, 282},
        {KeyCode::F15, 296},
        {KeyCode::Numlock, 300},
        {KeyCode::LeftShift, 304},
        {KeyCode::RightCommand, 309},
        {KeyCode::RightApple, 309},
        {KeyCode::LeftApple, 310},
        {KeyCode::AltGr, 313},
        {KeyCode::Help, 315},
        {KeyCode::Menu, 319},
        {KeyCode::Mouse0, 323},
        {KeyCode::Mouse6, 329},
        {KeyCode::JoystickButton0, 330},
        {KeyCode::JoystickButton19, 349},
        {KeyCode::Joystick1Button0, 350},
        {KeyCode::Joystick3Button7, 397},
        {KeyCode::Joystick8Button19, 509},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.code), c.value) << KeyCodeName(c.code);
    }
    // The list is in ascending order, so its last entry is the highest code. kMaxKeyCode has to
    // move along when a higher member is added, because the sweep for unnamed values ends just
    // past it.
    EXPECT_EQ(static_cast<int>(AllKeyCodes().back()), kMaxKeyCode);
}

TEST(KeyCode, EveryMemberRoundTripsThroughItsName) {
    const auto all = AllKeyCodes();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), KeyCode::None);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // Relies on the order checked just above: adjacent_find compares neighbours only, and equal
    // values are sure to be neighbours only in a sorted list.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "values must be distinct";

    std::set<int> members;
    for (KeyCode code : all) {
        members.insert(static_cast<int>(code));
        const std::string_view name = KeyCodeName(code);
        ASSERT_FALSE(name.empty()) << static_cast<int>(code);
        EXPECT_EQ(KeyCodeFromName(name), code) << name;
    }
    // Values between members have no name, so a corrupt binding is not mistaken for a key.
    for (int value = -1; value <= kMaxKeyCode + 1; ++value) {
        // The sweep covers the gaps, such as 5 between None at 0 and Backspace at 8, and one value
        // beyond each end of the range.
        if (!members.contains(value)) {
            EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(value)), "") << value;
        }
    }
}

TEST(KeyCode, NamesAndAliases) {
    EXPECT_EQ(KeyCodeName(KeyCode::LeftShift), "LeftShift");
    EXPECT_EQ(KeyCodeName(KeyCode::Joystick3Button7), "Joystick3Button7");
    EXPECT_EQ(KeyCodeName(KeyCode::JoystickButton12), "JoystickButton12");
    // Both spellings compile to the same number, so the lookup cannot know which one was written
    // and has to settle on one name. The other direction accepts both.
    EXPECT_EQ(KeyCodeName(KeyCode::RightApple), "RightCommand");
    EXPECT_EQ(KeyCodeName(KeyCode::LeftApple), "LeftCommand");
    EXPECT_EQ(KeyCodeFromName("RightApple"), KeyCode::RightCommand);
    EXPECT_EQ(KeyCodeFromName("LeftApple"), KeyCode::LeftCommand);
    // Aliases share a value, so they add nothing to the list of all codes.
    EXPECT_EQ(std::count(AllKeyCodes().begin(), AllKeyCodes().end(), KeyCode::LeftCommand), 1);
}

TEST(KeyCode, LookupByName) {
    struct Case {
        std::string_view name;
        bool ignoreCase;
        std::optional<KeyCode> expected;
    };
    // Only a whole name matches: a prefix such as "Left" or a trailing blank finds nothing, even
    // when case is ignored. F16, Joystick9Button0 and JoystickButton20 lie one step past the last
    // name of their kind.
    const Case cases[] = {
        {"LeftShift", false, KeyCode::LeftShift},
        {"leftshift", false, std::nullopt},
        {"leftshift", true, KeyCode::LeftShift},
        {"LEFTSHIFT", true, KeyCode::LeftShift},
        {"joystick3button7", true, KeyCode::Joystick3Button7},
        {"rightapple", true, KeyCode::RightCommand},
        {"a", false, std::nullopt},
        {"a", true, KeyCode::A},
        {"alpha1", true, KeyCode::Alpha1},
        {"F1", false, KeyCode::F1},
        {"F16", true, std::nullopt},
        {"Joystick9Button0", true, std::nullopt},
        {"JoystickButton20", true, std::nullopt},
        {"LeftShift ", true, std::nullopt},
        {"Left", true, std::nullopt},
        {"", true, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodeFromName(c.name, c.ignoreCase), c.expected)
            << '"' << c.name << "\" ignoreCase=" << c.ignoreCase;
    }
}

TEST(KeyCode, JoystickButtonMapsEveryJoystickAndButton) {
    for (int button = 0; button < 20; ++button) {
        // Joystick 0 selects the codes without a joystick number in their name; 1 to 8 select the
        // numbered ones.
        EXPECT_EQ(KeyCodeName(JoystickButton(0, button)), "JoystickButton" + std::to_string(button));
        for (int joystick = 1; joystick <= 8; ++joystick) {
            EXPECT_EQ(KeyCodeName(JoystickButton(joystick, button)),
                      "Joystick" + std::to_string(joystick) + "Button" + std::to_string(button));
        }
    }
    EXPECT_EQ(JoystickButton(8, 19), KeyCode::Joystick8Button19);
    // Each pair has one argument just outside its range. Plain arithmetic would land on a
    // different key: {1, 20} gives 370, which is Joystick2Button0, and {0, -1} gives 329, which is
    // Mouse6.
    for (auto [joystick, button] : {std::pair{9, 0}, std::pair{-1, 0}, std::pair{1, 20}, std::pair{0, -1}}) {
        EXPECT_EQ(JoystickButton(joystick, button), KeyCode::None) << joystick << "," << button;
    }
}

}  // namespace
}  // namespace engine
