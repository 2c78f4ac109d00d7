#pragma once
// Runs every enabled on-screen control once per frame, right after the touch-controls
// layer took in the frame's touches, so all of them read the same touches whatever
// the order of their objects. What they queue is seen from the next frame on.

#include <cstddef>

#include "platform/core/member_list.h"
#include "platform/core/service.h"

namespace engine {

class OnScreenControl;
class Runtime;

class OnScreenControlsService final : public Service {
public:
    explicit OnScreenControlsService(Runtime& runtime) : runtime_(runtime) {}

    // The runtime's service, added the first time a control is enabled.
    static OnScreenControlsService& Of(Runtime& runtime);

    // For controls: start and stop feeding one.
    void Track(OnScreenControl& control);
    void Untrack(OnScreenControl& control);
    std::size_t controlCount() const { return controls_.size(); }

    void OnFrameBegin() override;

private:
    Runtime& runtime_;
    MemberList<OnScreenControl> controls_;  // in the order they were enabled
};

}  // namespace engine
