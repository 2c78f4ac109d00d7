#pragma once
// The level-select screen, in the menu and again inside the level scene: opens the
// buttons of the levels below "LevelNum", remembers the open level chosen last, and
// the play control stores it as "LevelID" and starts the level scene with it. The open
// level the play control would start carries `chosenMark` (a frame over its tile).

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

class LevelSelect : public engine::Component {
public:
    // One entry per level in each list, in level order.
    std::vector<engine::Ref<engine::GameObject>> Locks;
    std::vector<engine::Ref<engine::GameObject>> Numbers;
    std::vector<engine::Ref<engine::GameObject>> Selected;
    std::vector<engine::Ref<engine::Button>> levelButton;
    std::vector<engine::Ref<engine::Text>> bestTime;  // declared per level; nothing writes them

    int temp = 0;    // "LevelNum" as read when the screen started
    int tempID = 0;  // the open level chosen last
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::GameObject> chosenMark;  // moved onto the chosen level's tile
    bool inGarage = false;                       // the menu's copy (true) or the level scene's (false)
    std::string levelName = "Day_Car";

    // Level button `id` (from 0) and the play control.
    void SelectLevel(int id);
    void SelectLevelNow();

    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    // The start steps: opens every level below "LevelNum". Run again each time the
    // screen is shown, so the grid never lags the store.
    void OpenReachedLevels();
    void MarkChosen();
    bool reread_ = false;
};
