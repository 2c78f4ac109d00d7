#pragma once
// The kit's small level-loading menu: loads a named level in the background with a
// progress readout, and opens it on `openLoadedSceneKey` once the readout reaches 100.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/devices/key_code.h"
#include "platform/ui/text.h"

namespace engine {
class SceneLoadOperation;
class TypeRegistry;
}  // namespace engine

namespace Halberd {

class MenuManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> loadingBar;  // shown while loading
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Text> progress;
    std::string compliteLoadingText;  // shown when the level is ready
    engine::KeyCode openLoadedSceneKey = engine::KeyCode::None;
    std::vector<std::string> sceneList;
    engine::Ref<engine::GameObject> sceneTemplate;
    std::vector<std::string> exceptions;  // kept with the menu's settings; nothing reads them
    // Where "Documentation" / "Twitter" and "Forum" lead; the game's link list must allow them.
    std::string documentationLink;
    std::string forumLink;

    void SetLevelName(const std::string& name) { levelName = name; }
    void LoadScene();
    float GetLoadingProgress() const { return loadingSceneProgress; }
    void QuitGame();
    void OpenWeb(const std::string& action);
    void GenerateSceneList(const std::vector<std::string>& except) { (void)except; }

    static void Register(engine::TypeRegistry& r);

    std::string levelName;
    float loadingSceneProgress = 0;

private:
    engine::Routine LoadingSequence();
};

}  // namespace Halberd
