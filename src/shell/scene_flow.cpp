/*
 * Keeps one service per runtime, made on first request.
 */
#include "shell/scene_flow.h"

#include "platform/core/runtime.h"
#include "shell/game_manager.h"

SceneFlow& SceneFlow::Of(engine::Runtime& runtime) {
    if (auto* flow = runtime.GetService<SceneFlow>()) return *flow;
    return runtime.AddService<SceneFlow>(runtime);
}

void SceneFlow::OnSceneLoaded(engine::Scene&) {
    // A pause left on in the old scene must not carry into the new one.
    if (auto* manager = GameManager::Instance()) manager->Pause1 = false;
    runtime_.time().SetTimeScale(1);
}
