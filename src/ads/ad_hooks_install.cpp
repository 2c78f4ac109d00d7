#include "ads/ad_hooks_install.h"

#include "ads/ad_run_state.h"
#include "ads/admanager.h"
#include "game/ad_hooks.h"
#include "platform/core/runtime.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/messaging.h"

AdRunState& AdRunState::Of(engine::Runtime& runtime) { return runtime.GetOrAddService<AdRunState>(); }

void StartMessaging(engine::Runtime& runtime) {
    AdRunState& state = AdRunState::Of(runtime);
    if (state.messagingStarted) return;
    state.messagingStarted = true;
    engine::Messaging& messaging = engine::Messaging::Of(runtime);
    // Runs on the check's worker thread: it touches the service's atomic switch only.
    messaging.CheckAndFixDependenciesAsync(
        [&messaging](engine::DependencyStatus) { messaging.SetAnalyticsCollectionEnabled(true); });
    engine::Runtime* rt = &runtime;
    // The token is a secret of the device: the line says one came, never what it is.
    messaging.tokenReceived.AddListener([rt](std::string) { rt->log().Info("Received Registration Token: "); });
    messaging.messageReceived.AddListener(
        [rt](engine::PushMessage m) { rt->log().Info("Received a New Message from: " + m.from); });
}

void InstallAdHooks(engine::Runtime& runtime) {
    AdHooks& hooks = AdHooks::Of(runtime);
    engine::Runtime* rt = &runtime;
    hooks.destroyBanner = [rt] { engine::AdMediation::Of(*rt).DestroyBanner(); };
    hooks.startMessaging = [rt] { StartMessaging(*rt); };
    hooks.specialCounter = [rt](int gun) {
        if (gun < 14 || gun > 17) return 0;
        return AdRunState::Of(*rt).admanagerCounts[gun - 14];
    };
    // The scene's rewarded-video control does it, as the energy video buttons call it.
    hooks.showRewardedVideo = [rt] {
        if (Admanager* manager = Admanager::instance(*rt))
            manager->ShowRewardedAd();
        else
            Admanager::ShowRewardedAdOn(*rt, nullptr);
    };
}
