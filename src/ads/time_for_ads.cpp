/*
 * Steps a countdown every frame while a flag held in `AdRunState` is up; on expiry it invokes the
 * scene's event, reloads the time and lowers the flag. `TimeReset` only raises the flag again, and
 * the label is redrawn whether or not the countdown moves.
 */
#include "ads/time_for_ads.h"

#include "ads/ad_countdown.h"
#include "ads/ad_run_state.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

namespace {

// A static property getter is handed no runtime, so this asks for the current one and reads false
// when there is none.
bool CurrentSrtTimer() {
    engine::Runtime* rt = engine::Runtime::Current();
    return rt && AdRunState::Of(*rt).srtTimer;
}

}  // namespace

bool TimeForAds::srtTimer(engine::Runtime& runtime) { return AdRunState::Of(runtime).srtTimer; }

void TimeForAds::ShowLabel() {
    if (auto* label = timerLabel.get()) label->text = AdCountdown::Format(seconds);
}

void TimeForAds::OnStart() {
    starttime = timecount;
    AdRunState::Of(runtime()).srtTimer = true;
    ShowLabel();
}

void TimeForAds::OnUpdate() {
    bool& running = AdRunState::Of(runtime()).srtTimer;
    // The flag is tested first, so `timecount` holds still while it is down.
    if (running && AdCountdown::Step(timecount, time().deltaTime(), minutes, seconds)) {
        TimerEvent.Invoke();
        timecount = kResetSeconds;
        running = false;
    }
    ShowLabel();
}

void TimeForAds::TimeReset() { AdRunState::Of(runtime()).srtTimer = true; }

void TimeForAds::Register(engine::TypeRegistry& r) {
    r.Component<TimeForAds>("TimeForAds")
        .Field("timerLabel", &TimeForAds::timerLabel)
        .Field("timecount", &TimeForAds::timecount)
        .Field("starttime", &TimeForAds::starttime)
        .Field("minutes", &TimeForAds::minutes)
        .Field("seconds", &TimeForAds::seconds)
        .Field("TimerEvent", &TimeForAds::TimerEvent)
        .StaticProperty(
            "srtTimer", +[] { return CurrentSrtTimer(); })
        .Operation("TimeReset", &TimeForAds::TimeReset);
}
