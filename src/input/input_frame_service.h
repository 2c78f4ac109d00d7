#pragma once
// Advances the live input manager once per frame, right after the touch-controls layer
// took in the frame's input, so every component's frame step polls fresh values.

#include "platform/core/service.h"

namespace engine {
class Runtime;
}

class InputFrameService final : public engine::Service {
public:
    explicit InputFrameService(engine::Runtime& runtime) : runtime_(runtime) {}
    void OnFrameBegin() override;

    // The runtime's service, added on first use.
    static InputFrameService& Of(engine::Runtime& runtime);

private:
    engine::Runtime& runtime_;
};
