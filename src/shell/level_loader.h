#pragma once
// The level scene holds every level; the loader shows only the one stored under
// "LevelID", and the controls tutorial on the first level load after installation.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}
class PopUpScript;

class LevelLoader : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Levels;  // in level order
    engine::Ref<PopUpScript> TutorialPopUpRef;

    // The index of the level shown for a stored "LevelID": past the end keeps the last
    // level, and a negative one (a damaged save) the first.
    static int ShownIndex(int levelID, int levelCount);

    // The levels are switched at creation, so the hidden ones never come to life.
    void OnCreate() override;
    void OnStart() override;

    static void Register(engine::TypeRegistry& r);
};
