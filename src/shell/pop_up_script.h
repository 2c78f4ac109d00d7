#pragma once
// The launcher of the game's named popups: each show operation asks the popup
// database for a new instance of its popup and shows it; an unknown name shows
// nothing. The names are scene settings with the game's defaults.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/popup.h"

namespace engine {
class TypeRegistry;
}

class PopUpScript : public engine::Component {
public:
    std::string pausePopUp = "Pause";
    std::string refillPopUp = "RefillHealth";
    std::string getNewGun = "GetNewGun";
    std::string welcome = "Welcome";
    std::string tutorial = "Tutorial";
    std::string Quit = "QuitGame";
    engine::Ref<engine::Popup> m_popup;  // the popup shown last

    // Scene controls.
    void PauseShowPopup();
    void RefillHealthShowPopup();
    void DialoguePopUp();
    void Welcome();
    void ControlsTutorial();
    void CloseGame();
    // Hides the popup shown last; nothing when there is none.
    void TerminatePopUp();

    static void Register(engine::TypeRegistry& r);

private:
    void ShowNamed(const std::string& name);
};
