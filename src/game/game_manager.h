#pragma once
// The run-long holder of the energy value and of the pause and back-to-gun-screen
// flags. The first one made survives every scene load; copies in reloaded scenes
// remove themselves, so the first one's energy stays in force.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class GameManager : public engine::Component {
public:
    float Health = 100;            // energy, 0 to 100 (110 after a video at 90)
    float FillVal = 0;             // fill of the energy bar shown last, Health / 100
    bool GunSelect_Shift = false;  // a level asked for the gun screen; never cleared
    bool Pause1 = false;           // the level is paused

    static inline engine::Ref<GameManager> Ginstance;
    // The surviving instance, or null before the menu scene made one.
    static GameManager* Instance() { return Ginstance.get(); }

    // Stores the default energy when none is saved, then takes the saved value.
    void CheckValue();

    void OnCreate() override;
    void OnStart() override;

    static void Register(engine::TypeRegistry& r);
};
