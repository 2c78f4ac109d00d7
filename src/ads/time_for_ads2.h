#pragma once
// A one-shot countdown for a scene-wired action. Once it has run out it finds it run
// out again on every later frame, so `TimerEvent` fires every frame until the event
// itself disables the component. The label's object is hidden every frame.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

class TimeForAds2 : public engine::Component {
public:
    engine::Ref<engine::Text> timerLabel;
    float timecount = 0;
    float starttime = 0;
    float minutes = 0, seconds = 0;
    engine::Event<> TimerEvent;

    void DestroyBanner();

    static void Register(engine::TypeRegistry& r);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
};
