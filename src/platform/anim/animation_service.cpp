#include "platform/anim/animation_service.h"

#include "platform/anim/animator.h"
#include "platform/core/runtime.h"

namespace engine {

AnimationService::AnimationService(Runtime& runtime) : runtime_(runtime) {}

AnimationService::~AnimationService() {
    animators_.ForEach([](Animator& a) { a.service_ = nullptr; });
}

AnimationService& AnimationService::Of(Runtime& runtime) { return runtime.GetOrAddService<AnimationService>(); }

void AnimationService::OnAnimationPass() {
    const float seconds = runtime_.time().deltaTime();
    // Three sweeps, as the frame promises: every state machine, then every root-motion
    // step, then every IK step. Animators enabled meanwhile wait for the next pass;
    // ones that leave are skipped.
    animators_.Walk([seconds](Animator& a) { a.Evaluate(seconds); }, [](Animator& a) { a.RunMoveStep(); },
                    [](Animator& a) { a.RunIKSteps(); });
}

std::size_t AnimationService::animatorCount() const { return animators_.size(); }

void AnimationService::Track(Animator& animator) {
    if (animator.service_ == this) return;
    animator.service_ = this;
    animators_.Add(animator);
}

void AnimationService::Untrack(Animator& animator) {
    if (animator.service_ != this) return;
    animator.service_ = nullptr;
    animators_.Remove(animator);
}

}  // namespace engine
