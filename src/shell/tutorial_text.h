#pragma once
// The paged controls tutorial, turned with next and previous buttons. The next button
// goes away on the ninth page (index 8), whatever the number of pages.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class tutorialText : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> TutorialText;  // the pages, in order
    int ID = 0;                                                 // page on show
    engine::Ref<engine::GameObject> NextButton;
    engine::Ref<engine::GameObject> PreviousButton;

    void NextMessage();
    void PreviousMessage();

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);

private:
    void ShowPage(int index, bool shown);
};
