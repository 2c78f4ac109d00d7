/*
 * Shows popups by name and remembers the latest one so it can be hidden again. The public show
 * operations differ only in the name setting they hand to ShowNamed. That method fetches the popup
 * from the database, keeps it in m_popup and shows it. OnGunShift reads the same m_popup to take a
 * popup away.
 */
#include "shell/pop_up_script.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/popup_database.h"

void PopUpScript::ShowNamed(const std::string& name) {
    auto& database = engine::PopupDatabase::Of(runtime());
    // The reference is replaced before the null check, so after an unknown name m_popup is empty
    // and TerminatePopUp does nothing. A popup shown earlier is no longer reachable through this
    // component.
    m_popup = database.Get(name);
    if (!m_popup) return;
    database.Show(m_popup.get());
}

// The pause and refill popups used to ask the ad manager to fetch every ad first; that
// request did nothing, so they show straight away.
void PopUpScript::PauseShowPopup() { ShowNamed(pausePopUp); }
void PopUpScript::RefillHealthShowPopup() { ShowNamed(refillPopUp); }
void PopUpScript::DialoguePopUp() { ShowNamed(getNewGun); }
void PopUpScript::Welcome() { ShowNamed(welcome); }
void PopUpScript::ControlsTutorial() { ShowNamed(tutorial); }
void PopUpScript::CloseGame() { ShowNamed(Quit); }

// Hides only the latest popup and leaves m_popup as it is.
void PopUpScript::TerminatePopUp() {
    if (m_popup) engine::PopupDatabase::Of(runtime()).Hide(m_popup.get());
}

void PopUpScript::Register(engine::TypeRegistry& r) {
    r.Component<PopUpScript>("PopUpScript")
        .Field("pausePopUp", &PopUpScript::pausePopUp)
        .Field("refillPopUp", &PopUpScript::refillPopUp)
        .Field("getNewGun", &PopUpScript::getNewGun)
        .Field("welcome", &PopUpScript::welcome)
        .Field("tutorial", &PopUpScript::tutorial)
        .Field("Quit", &PopUpScript::Quit)
        .ReadOnly("m_popup", &PopUpScript::m_popup)
        .Operation("PauseShowPopup", &PopUpScript::PauseShowPopup)
        .Operation("RefillHealthShowPopup", &PopUpScript::RefillHealthShowPopup)
        .Operation("DialoguePopUp", &PopUpScript::DialoguePopUp)
        .Operation("Welcome", &PopUpScript::Welcome)
        .Operation("ControlsTutorial", &PopUpScript::ControlsTutorial)
        .Operation("CloseGame", &PopUpScript::CloseGame)
        .Operation("TerminatePopUp", &PopUpScript::TerminatePopUp);
}
