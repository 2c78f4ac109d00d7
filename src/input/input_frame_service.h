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

    // Adds the service to `runtime` unless it is there already.
    static void EnsureOn(engine::Runtime& runtime);

private:
    engine::Runtime& runtime_;
};
