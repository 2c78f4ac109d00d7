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
    // A hook may enable other animators: those wait for the next pass.
    animators_.Walk([seconds](Animator& a) { a.Evaluate(seconds); });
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
