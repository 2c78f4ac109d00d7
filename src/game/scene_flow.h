#pragma once
// What every scene load puts right. A level left paused by a way other than resume or
// home (the gun-screen shift, a reload from the level's own level select) kept the
// pause flag and a time scale of 0, and the next level came up frozen: each load now
// clears the flag and sets the time scale back to 1. The player's mouse look locks and
// hides the cursor in a level and nothing gave it back, so the menu after a level could
// not be clicked: each load frees and shows it (a new level's rig takes it again).

#include "platform/core/service.h"

namespace engine {
class Runtime;
}

class SceneFlow final : public engine::Service {
public:
    explicit SceneFlow(engine::Runtime& runtime) : runtime_(runtime) {}
    // Added by the game manager when it is made.
    static SceneFlow& Of(engine::Runtime& runtime);

    void OnSceneLoaded(engine::Scene& scene) override;

private:
    engine::Runtime& runtime_;
};
