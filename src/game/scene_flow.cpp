/*
 * Implements the reset as a runtime service that Of fetches or creates; without a GameManager,
 * clock and cursor are still set.
 */
#include "game/scene_flow.h"

#include "game/game_manager.h"
#include "platform/core/runtime.h"

SceneFlow& SceneFlow::Of(engine::Runtime& runtime) { return runtime.GetOrAddService<SceneFlow>(); }

void SceneFlow::OnSceneLoaded(engine::Scene&) {
    if (auto* manager = GameManager::Instance()) manager->Pause1 = false;
    runtime_.time().SetTimeScale(1);
    runtime_.devices().SetCursorLocked(false);
    runtime_.devices().SetCursorVisible(true);
}
