#pragma once
// An on-screen frame counter: frames per interval, coloured red, yellow or green.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

class FPS1 : public engine::Component {
public:
    float UpdateInterval = 1;  // seconds between refreshes of the label
    int frames = 0;            // since the last refresh

    void UpdateFPS();

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    engine::Ref<engine::Text> label_;
};
