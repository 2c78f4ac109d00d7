#pragma once
// Holds the HUD canvas and the pause screen and looks up the player's health; it has no
// behaviour of its own.

#include "kit/i_health.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class FPController;

class CanvasManager : public engine::Component {
public:
    engine::Ref<FPController> playerController;
    engine::Ref<engine::GameObject> hudCanvas;
    engine::Ref<engine::GameObject> pauseGame;
    bool isActive = false;  // kept with the settings; nothing reads it

    engine::Ref<IHealth> playerHealth;

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Halberd
