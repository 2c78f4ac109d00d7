#pragma once
// A soldier's steps: every `stride` metres it walks over the ground it plays `stepSound`
// on its audio source, so the mixer fades the steps with its distance from the player
// (a soldier coming round a pillar is heard before it is seen). Standing still, or
// carried up and down (a fall, a ragdoll), makes no steps.
//
//   {"type": "Halberd::AI::AIFootsteps", "stepSound": "SoldierStep", "stride": 0.8}

#include <memory>

#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace Halberd::AI {

class AIFootsteps : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> stepSound;
    float stride = 0.8f;  // metres between steps

    int steps() const { return steps_; }

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    engine::AudioSource* audio_ = nullptr;
    engine::Vector3 last_;
    float walked_ = 0;
    int steps_ = 0;
};

}  // namespace Halberd::AI
