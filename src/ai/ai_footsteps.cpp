/*
 * Turns the change in position between two frames into footsteps: OnStart takes the starting
 * position, and OnUpdate adds up the ground distance and plays the sound once a stride is full.
 */
#include "ai/ai_footsteps.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"

namespace Halberd::AI {

void AIFootsteps::OnStart() {
    audio_ = GetComponent<engine::AudioSource>();
    last_ = transform().position();
}

void AIFootsteps::OnUpdate() {
    const engine::Vector3 now = transform().position();
    const float dx = now.x - last_.x, dz = now.z - last_.z;
    last_ = now;
    walked_ += std::sqrt(dx * dx + dz * dz);
    const float length = std::max(stride, 0.05f);
    if (walked_ < length) return;
    // Keeps the remainder for the next step: at a stride of 0.8, a total of 0.9 leaves 0.1. A jump
    // of several strides in one frame counts as one step.
    walked_ = std::fmod(walked_, length);
    ++steps_;
    if (stepSound && audio_) audio_->PlayOneShot(stepSound);
}

void AIFootsteps::Register(engine::TypeRegistry& r) {
    r.Component<AIFootsteps>("Halberd::AI::AIFootsteps")
        .Field("stepSound", &AIFootsteps::stepSound)
        .Field("stride", &AIFootsteps::stride)
        .ReadOnly("steps", &AIFootsteps::steps);
}

}  // namespace Halberd::AI
