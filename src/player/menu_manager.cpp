/*
 * Runs a background level load as one routine, started by LoadScene and stepped once a frame until
 * the load is done. The routine holds back scene activation and drives a displayed percentage that
 * keeps its own timing instead of copying the operation's progress. The percentage fills quickly
 * only when the load is ready, and the key counts only when the percentage is full. SetLevelName
 * has to come before LoadScene, since the routine reads the name when it requests the load.
 */
#include "player/menu_manager.h"

#include <charconv>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_load_operation.h"
#include "platform/core/time.h"
#include "platform/devices/device_input.h"
#include "platform/math/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace Halberd {

namespace {

// A number as the menu has always printed it: up to seven significant digits.
std::string Format(float value) {
    char buffer[32];
    // to_chars writes no terminator, so the string is built from the returned end pointer;
    // 33.333332 comes out as 33.33333 and 12.5 stays 12.5.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

}  // namespace

void MenuManager::LoadScene() { StartRoutine(LoadingSequence()); }

engine::Routine MenuManager::LoadingSequence() {
    std::shared_ptr<engine::SceneLoadOperation> operation = runtime().LoadSceneAsync(levelName);
    if (!operation) {
        // Waiting for a level that is not in the build would spin for ever.
        log().Warning("MenuManager: no level called '" + levelName + "' to load", this);
        co_return;
    }
    // Set before the first wait, or a level that loads quickly could open without the key press.
    operation->SetAllowSceneActivation(false);
    if (loadingBar) loadingBar->SetActive(true);
    while (!operation->isDone()) {
        if (progress) progress->text = loadingSceneProgress >= 100 ? std::string() : Format(loadingSceneProgress) + "%";
        // With activation held back, 0.9 marks a load that is ready to open. Until then the
        // readout creeps up 3 points a second, afterwards 100 a second: ten seconds of loading
        // shows about 30, and the rest takes 0.7 seconds.
        if (operation->progress() == 0.9f) {
            loadingSceneProgress = engine::Mathf::MoveTowards(loadingSceneProgress, 100, time().deltaTime() * 100);
            // MoveTowards lands exactly on its target, so this equality is reached.
            if (loadingSceneProgress == 100) {
                if (loadingText) loadingText->text = compliteLoadingText;
                if (runtime().devices().GetKeyDown(openLoadedSceneKey)) operation->SetAllowSceneActivation(true);
            }
        } else {
            loadingSceneProgress = engine::Mathf::MoveTowards(loadingSceneProgress, 100, time().deltaTime() * 3);
        }
        co_await engine::NextFrame();
    }
}

void MenuManager::QuitGame() { runtime().application().Quit(); }

void MenuManager::OpenWeb(const std::string& action) {
    // Two names share one link; a name not tested here opens nothing.
    if (action == "Documentation" || action == "Twitter")
        runtime().application().OpenURL(documentationLink);
    else if (action == "Forum")
        runtime().application().OpenURL(forumLink);
}

void MenuManager::Register(engine::TypeRegistry& r) {
    r.Component<MenuManager>("Halberd::MenuManager")
        .Field("loadingBar", &MenuManager::loadingBar)
        .Field("loadingText", &MenuManager::loadingText)
        .Field("progress", &MenuManager::progress)
        .Field("compliteLoadingText", &MenuManager::compliteLoadingText)
        .Field("openLoadedSceneKey", &MenuManager::openLoadedSceneKey)
        .Field("sceneList", &MenuManager::sceneList)
        .Field("sceneTemplate", &MenuManager::sceneTemplate)
        .Field("exceptions", &MenuManager::exceptions)
        .Field("documentationLink", &MenuManager::documentationLink)
        .Field("forumLink", &MenuManager::forumLink)
        .ReadOnly("levelName", &MenuManager::levelName)
        .Operation("SetLevelName", &MenuManager::SetLevelName)
        .Operation("LoadScene", &MenuManager::LoadScene)
        .Operation("GetLoadingProgress", &MenuManager::GetLoadingProgress)
        .Operation("QuitGame", &MenuManager::QuitGame)
        .Operation("OpenWeb", &MenuManager::OpenWeb)
        .Operation("GenerateSceneList", &MenuManager::GenerateSceneList);
}

}  // namespace Halberd
