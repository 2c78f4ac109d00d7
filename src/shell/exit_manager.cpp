/*
 * Polls the back button each frame and passes a press to the popup's CloseGame, if a popup is set.
 * Quitting is a separate step: QuitGame logs and ends the application.
 */
#include "shell/exit_manager.h"

#include "platform/core/runtime.h"
#include "platform/devices/back_button.h"
#include "platform/scene_io/type_registry.h"
#include "shell/pop_up_script.h"

void ExitManager::OnUpdate() {
    if (popref && engine::BackButton::WentDown(runtime().devices())) popref->CloseGame();
}

void ExitManager::QuitGame() {
    log().Info("GameIsClosing", &gameObject());
    runtime().application().Quit();
}

void ExitManager::Register(engine::TypeRegistry& r) {
    r.Component<ExitManager>("ExitManager")
        .Field("popref", &ExitManager::popref)
        .Operation("QuitGame", &ExitManager::QuitGame);
}
