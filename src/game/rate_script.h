#pragma once
// The rate prompt of the level scene, on the object named "RateUs": shown one second
// into levels 4, 8, 16, 20, ... until the player has pressed its rate button once. It
// also holds the level's two end panels (time-out and out of ammunition).

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class TypeRegistry;
}

class RateScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> rateusPanel;
    engine::Ref<engine::GameObject> TimeOut;
    engine::Ref<engine::GameObject> OutOfAmmo;
    engine::Ref<engine::GameObject> LoadingAds;

    // Whether a level asks for the prompt (the stored "RateUs" aside).
    static bool PromptLevel(int levelID) { return levelID % 4 == 0 && levelID != 0 && levelID != 12; }

    void PressRateBtn();

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);

private:
    engine::Routine ShowPrompt();
};
