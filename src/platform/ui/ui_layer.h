#pragma once
// A layer of the UI: a panel that, while shown, is where the keys go. Popups are layers
// by themselves (holding the pointer, hiding on Escape); a UiLayer marks any other panel
// (a menu page, a level's end screen) or tunes a popup.
//
// The topmost shown layer (the one drawn last) takes the keyboard and pad focus: the
// navigation moves only among its controls, and one press of Escape, the pad's B or the
// phone's back button clicks its `cancelButton` (a popup without one hides itself). A
// layer without a way back lets the press through to the game: the menu's own back, the
// quit question, runs only when no layer above the menu takes it.
//
// While any shown layer `holdsPointer`, the pointer is the UI's: the cursor is free and
// the game sees no mouse button or view axis (engine::DeviceInput). `pausesGame` holds
// game time still while the layer is shown (a tutorial read at leisure).

#include <string>

#include "platform/core/component.h"

namespace engine {
class Button;
class TypeRegistry;

class UiLayer final : public Component {
public:
    bool holdsPointer = true;
    std::string cancelButton;  // path of the button below this object that Escape clicks; empty for none
    bool pausesGame = false;

    // The button Escape clicks, if it is there and can be pressed.
    Button* cancel() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Register(TypeRegistry& r);

private:
    bool paused_ = false;  // this layer set the time scale to 0
};

}  // namespace engine
