#pragma once
// What the bot reads off the screen: the labels shown this frame and where the buttons
// it could press are, as the UI laid them out for the last frame drawn. It finds a
// button by its caption, as a person does, and reads figures from the labels.

#include <string>
#include <string_view>

#include "platform/math/vector2.h"

namespace engine {
class Runtime;
class Text;
}  // namespace engine

class BotScreen {
public:
    explicit BotScreen(engine::Runtime& runtime) : runtime_(runtime) {}

    // Lays the UI out for what the screen holds now. The layout of the last frame may
    // name objects a scene load removed since, so every look starts with this.
    void Refresh();

    // The centre (screen pixels) of a shown, pressable button captioned `caption`.
    bool FindButton(std::string_view caption, engine::Vector2& centre) const;
    // A shown label reads exactly `text`.
    bool Shows(std::string_view text) const;
    // The shown label on the object named `objectName`, null when none is shown.
    engine::Text* Label(std::string_view objectName) const;

    // The first whole number in `text` ("Targets:3", "100%", "1730 $"); false when none.
    static bool ReadNumber(std::string_view text, int& out);
    // A countdown "m:ss" in seconds.
    static bool ReadClock(std::string_view text, int& seconds);

private:
    engine::Runtime& runtime_;
};
