#include "platform/anim/animation_service.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/runtime.h"

namespace engine {

AnimationService::AnimationService(Runtime& runtime) : runtime_(runtime) { animators_.reserve(64); }

AnimationService::~AnimationService() {
    for (Animator* a : animators_)
        if (a) a->service_ = nullptr;
}

AnimationService& AnimationService::Of(Runtime& runtime) {
    if (auto* service = runtime.GetService<AnimationService>()) return *service;
    return runtime.AddService<AnimationService>(runtime);
}

void AnimationService::OnAnimationPass() {
    const float seconds = runtime_.time().deltaTime();
    evaluating_ = true;
    // Three sweeps, as the frame promises: every state machine, then every root-motion
    // step, then every IK step. Animators enabled meanwhile wait for the next pass;
    // ones that leave are skipped.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->Evaluate(seconds);
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->RunMoveStep();
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->RunIKSteps();
    evaluating_ = false;
    if (holes_) {
        std::erase(animators_, nullptr);
        holes_ = false;
    }
}

std::size_t AnimationService::animatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](const Animator* a) { return a; }));
}

void AnimationService::Track(Animator& animator) {
    if (animator.service_ == this) return;
    animator.service_ = this;
    animators_.push_back(&animator);
}

void AnimationService::Untrack(Animator& animator) {
    if (animator.service_ != this) return;
    animator.service_ = nullptr;
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    if (evaluating_) {
        *it = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

}  // namespace engine
