#pragma once
// The level's witch. The player cannot hurt her: a hit raises her shield for half a
// second, makes her cast and laugh. She dies only when the level is won.

#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class TypeRegistry;
}

class WitchHit : public engine::Component {
public:
    engine::Ref<engine::GameObject> shield;
    engine::Ref<engine::Animation> witch;  // clips "idleBreathe", "castSpell1", "death"
    engine::Ref<engine::AudioSource> witchLaugh;

    // One ray hit.
    void EnableShield();
    // Called by the level's win.
    void WitchDeath();

    // The two sequences a hit starts. Earlier hits' sequences are not cancelled by
    // later ones: the shield drops half a second after the earliest pending hit.
    engine::Routine Wait();
    engine::Routine ResumeSpell();

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);
};
