#pragma once
// Paces a scene-wired action (an interstitial): `TimerEvent` fires when the countdown
// runs out, then every `TimeReset` starts a 6 s run. The running switch is shared by
// every TimeForAds of the run: one reset restarts them all, one expiry stops them all.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

class TimeForAds : public engine::Component {
public:
    static constexpr float kResetSeconds = 6;

    engine::Ref<engine::Text> timerLabel;
    float timecount = 0;
    float starttime = 0;
    float minutes = 0, seconds = 0;
    engine::Event<> TimerEvent;

    static bool srtTimer(engine::Runtime& runtime);
    void TimeReset();

    static void Register(engine::TypeRegistry& r);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowLabel();
};
