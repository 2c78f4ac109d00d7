/*
 * Runs a countdown from the start of the component, with no running flag to hold it back, and
 * invokes the scene's event when a step reports expiry. It also installs the ad hooks on creation
 * and lets the scene take the banner down through `DestroyBanner`.
 */
#include "ads/time_for_ads2.h"

#include "ads/ad_countdown.h"
#include "ads/ad_hooks_install.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_mediation.h"

void TimeForAds2::OnCreate() { InstallAdHooks(runtime()); }

void TimeForAds2::OnStart() { starttime = timecount; }

void TimeForAds2::OnUpdate() {
    if (AdCountdown::Step(timecount, time().deltaTime(), minutes, seconds)) {
        TimerEvent.Invoke();
        // Held at zero instead of reloaded, so no new period begins.
        timecount = 0;
    }
    if (auto* label = timerLabel.get()) {
        label->text = AdCountdown::Format(seconds);
        label->gameObject().SetActive(false);
    }
}

void TimeForAds2::DestroyBanner() { engine::AdMediation::Of(runtime()).DestroyBanner(); }

void TimeForAds2::Register(engine::TypeRegistry& r) {
    r.Component<TimeForAds2>("TimeForAds2")
        .Field("timerLabel", &TimeForAds2::timerLabel)
        .Field("timecount", &TimeForAds2::timecount)
        .Field("starttime", &TimeForAds2::starttime)
        .Field("minutes", &TimeForAds2::minutes)
        .Field("seconds", &TimeForAds2::seconds)
        .Field("TimerEvent", &TimeForAds2::TimerEvent)
        .Operation("DestroyBanner", &TimeForAds2::DestroyBanner);
}
