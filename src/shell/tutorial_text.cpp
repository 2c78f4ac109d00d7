/*
 * Turns the tutorial's pages, with ID as the index of the page on show. A button press first
 * brings back the opposite button, then swaps pages if one remains in that direction, and last
 * hides its own button at its limit.
 */
#include "shell/tutorial_text.h"

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void tutorialText::ShowPage(int index, bool shown) {
    // Indexes outside the list and empty page slots are ignored, so callers need no check of their
    // own.
    if (index < 0 || index >= static_cast<int>(TutorialText.size())) return;
    if (auto* page = TutorialText[static_cast<std::size_t>(index)].get()) page->SetActive(shown);
}

void tutorialText::OnStart() {
    ShowPage(0, true);
    if (PreviousButton) PreviousButton->SetActive(false);
}

void tutorialText::NextMessage() {
    if (PreviousButton) PreviousButton->SetActive(true);
    // The cast comes before the subtraction because size() is unsigned: an empty list gives -1
    // here, where an unsigned 0 - 1 would wrap to a huge limit.
    if (ID < static_cast<int>(TutorialText.size()) - 1) {
        ShowPage(ID, false);
        ++ID;
        ShowPage(ID, true);
        log().Info("Pressed", &gameObject());
    }
    if (ID > 7 && NextButton) NextButton->SetActive(false);
}

void tutorialText::PreviousMessage() {
    if (NextButton) NextButton->SetActive(true);
    if (ID > 0) {
        ShowPage(ID, false);
        --ID;
        ShowPage(ID, true);
        log().Info("Pressed", &gameObject());
    }
    if (ID == 0 && PreviousButton) PreviousButton->SetActive(false);
}

void tutorialText::Register(engine::TypeRegistry& r) {
    r.Component<tutorialText>("tutorialText")
        .Field("TutorialText", &tutorialText::TutorialText)
        .Field("ID", &tutorialText::ID)
        .Field("NextButton", &tutorialText::NextButton)
        .Field("PreviousButton", &tutorialText::PreviousButton)
        .Operation("NextMessage", &tutorialText::NextMessage)
        .Operation("PreviousMessage", &tutorialText::PreviousMessage);
}
