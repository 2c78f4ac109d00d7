/*
 * Looks up the player's health once at start, on the object that carries the controller; without a
 * controller playerHealth stays null. The health is derived, so it is not among the registered
 * fields.
 */
#include "player/canvas_manager.h"

#include "platform/scene_io/type_registry.h"
#include "player/fp_controller.h"

namespace Halberd {

void CanvasManager::OnStart() {
    if (playerController) playerHealth = playerController->GetComponent<IHealth>();
}

void CanvasManager::Register(engine::TypeRegistry& r) {
    r.Component<CanvasManager>("Halberd::CanvasManager")
        .Field("playerController", &CanvasManager::playerController)
        .Field("hudCanvas", &CanvasManager::hudCanvas)
        .Field("pauseGame", &CanvasManager::pauseGame)
        .Field("isActive", &CanvasManager::isActive);
}

}  // namespace Halberd
