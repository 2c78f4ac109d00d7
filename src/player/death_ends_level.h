#pragma once
// Wired to the player's death event: a death ends the level the way the countdown and
// the empty gun do. The level's end screen and its notice are found by path when the
// death comes, because the rig is a template spawned into the level and cannot name the
// level's objects; a scene without them (a test hall) is left alone and the rig's
// respawn brings the player back. Where the end screen takes over, the rig's respawn is
// switched off: the level is over.
//
// The death event fires in every frame of death: only the first call of a death acts,
// and the next one is armed again once the player's health is back (a respawn).

#include <string>

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class DeathEndsLevel : public engine::Component {
public:
    std::string levelFinish = "Canvas/LevelFinish";  // the level's end screen
    std::string notice = "Canvas/LevelFinish/Died";  // its notice of a death
    std::string playPanel = "Canvas/CTFPanel";       // the in-play controls, hidden at the end

    void Fail();
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    bool handled_ = false;  // this death has been handled
};

}  // namespace Halberd
