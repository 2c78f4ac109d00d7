#pragma once
// A keyboard shortcut for a UI button: its key runs the button's click handlers. At
// its start it locks and hides the cursor, or frees and shows it.

#include "platform/core/component.h"
#include "platform/devices/key_code.h"

namespace engine {
class TypeRegistry;
}

class NextScene : public engine::Component {
public:
    engine::KeyCode Input = engine::KeyCode::N;
    bool LockCursor = false;

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
