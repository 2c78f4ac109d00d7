#pragma once
// The animation pass (phase 6 of the frame, after the frame steps and timed
// sequences): every enabled animator's state machines, then the root-motion steps
// (OnAnimationMove) of the components on each animator's object, then their IK steps
// (OnAnimationIK) and each animator's IK solver. The windowed front end will also
// sample poses here.

#include <cstddef>

#include "platform/core/member_list.h"
#include "platform/core/service.h"

namespace engine {

class Animator;
class Runtime;

class AnimationService final : public Service {
public:
    explicit AnimationService(Runtime& runtime);
    ~AnimationService() override;
    // The runtime's animation service, added on first use.
    static AnimationService& Of(Runtime& runtime);

    void OnAnimationPass() override;

    // Enabled animators, in the order they were enabled.
    std::size_t animatorCount() const;

    // For animators: start and stop evaluating one.
    void Track(Animator& animator);
    void Untrack(Animator& animator);

private:
    Runtime& runtime_;
    MemberList<Animator> animators_;
};

}  // namespace engine
