#pragma once
// The first component of the menu scene: asks for the screen resolution and, on the
// very first launch (or after the store was erased), stores the first-run values
// before any other component of the scene reads them.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class MainUtility : public engine::Component {
public:
    int xx = 1280;  // full-screen resolution asked for at creation
    int yy = 720;
    int startingScore = 1400;  // coins of a first run
    engine::Ref<engine::GameObject> Loading;

    // Scene controls.
    void ResetPref();
    void SetTrue(engine::GameObject* target);
    void SetFalse(engine::GameObject* target);
    void ToggleObject(engine::GameObject* target);
    // Shows the loading overlay only; the scene flow does the loading.
    void LoadLevel(const std::string& name);

    void OnCreate() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
