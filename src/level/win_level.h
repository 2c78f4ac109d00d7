#pragma once
// The level's win: the witch's cry and death, the level-complete panel, and the next
// level opened when the one just won was the newest open one.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class WitchHit;

class WinLevel : public engine::Component {
public:
    engine::Ref<engine::GameObject> LevelFinish;  // the level-complete panel
    engine::Ref<engine::AudioSource> witchcry;
    engine::Ref<engine::GameObject> LoadingAds;  // overlay of the end screens, hidden by the reward step
    engine::Ref<WitchHit> die;

    // The completion steps, called by the tally.
    void WinLevels();
    // Scene control: shows the level-complete panel.
    void LevelComplete();

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);
};
