#pragma once
// Shows or hides its own object from scene controls, and a ten-second sequence that
// only restarts itself for as long as the object is shown.

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace engine {
class TypeRegistry;
}

class CameraEnable : public engine::Component {
public:
    void Active();
    void Deactive();
    engine::Routine ActivateRoutine();
    // Scene controls start the sequence through this.
    void StartActivateRoutine();

    // Restarts of the sequence so far, for tools.
    int restarts() const { return restarts_; }

    static void Register(engine::TypeRegistry& r);

private:
    int restarts_ = 0;
};
