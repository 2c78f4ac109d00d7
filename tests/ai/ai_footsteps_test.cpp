// A soldier's steps: one per stride walked over the ground, none standing or falling.
#include <gtest/gtest.h>

#include "ai/ai_footsteps.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Vector3;

class AiFootstepsTest : public engine::test::RuntimeFixture {};

TEST_F(AiFootstepsTest, AStepForEveryStrideWalkedAndNoneStandingOrFalling) {
    engine::GameObject* soldier = Make("Soldier");
    auto* speaker = soldier->AddComponent<engine::AudioSource>();
    speaker->playOnAwake = false;
    auto* steps = soldier->AddComponent<Halberd::AI::AIFootsteps>();
    steps->stepSound = std::make_shared<engine::AudioClip>();
    steps->stepSound->length = 1;
    steps->stride = 0.8f;
    Step();
    for (int i = 1; i <= 30; ++i) {  // 3 m along the floor, 10 cm a frame
        soldier->transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_EQ(steps->steps(), 3);
    EXPECT_FALSE(speaker->oneShots().empty());
    Step(10);                        // standing
    for (int i = 1; i <= 30; ++i) {  // falling 3 m straight down
        soldier->transform().SetPosition({3, -0.1f * static_cast<float>(i), 0});
        Step();
    }
    EXPECT_EQ(steps->steps(), 3);
}

}  // namespace
