/*
 * Sets the cursor once from a single flag, then polls one key and passes its press to the button
 * on the same object.
 */
#include "shell/next_scene.h"

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/button.h"

void NextScene::OnStart() {
    auto& touch = runtime().devices();
    touch.SetCursorLocked(LockCursor);
    touch.SetCursorVisible(!LockCursor);
}

void NextScene::OnUpdate() {
    if (!runtime().devices().GetKeyDown(Input)) return;
    // Looked up at each press, so an object without a button ignores the key.
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.Invoke();
}

void NextScene::Register(engine::TypeRegistry& r) {
    r.Component<NextScene>("NextScene").Field("Input", &NextScene::Input).Field("LockCursor", &NextScene::LockCursor);
}
