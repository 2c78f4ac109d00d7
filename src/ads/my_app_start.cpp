/*
 * Brings the ad mediation service up and turns its banner events into log lines. Creation installs
 * the ad hooks; the start then configures the service, subscribes the handlers, and only after
 * that initialises it and requests the banner. Later pause changes are logged and passed on to the
 * service.
 */
#include "ads/my_app_start.h"

#include "ads/ad_hooks_install.h"
#include "game/game_settings.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_mediation.h"

void MyAppStart::OnCreate() { InstallAdHooks(runtime()); }

void MyAppStart::OnStart() {
    engine::AdMediation& ads = engine::AdMediation::Of(runtime());
    ads.SetClientSideCallbacks(true);
    const bool idRead = !ads.AdvertisingId().empty();
    log().Info(std::string("Advertising id read: ") + (idRead ? "yes" : "no"), &gameObject());
    ads.ValidateIntegration();
    log().Info("Ad service version: " + engine::AdMediation::Version(), &gameObject());

    // The handlers capture the log pointer and not the component, so running one touches no member
    // of this object.
    engine::Log* out = &log();
    listeners_.On(ads.bannerLoaded, [out] { out->Info("Banner loaded"); });
    listeners_.On(ads.bannerLoadFailed, [out](engine::AdError e) {
        out->Info("Banner load failed, code: " + std::to_string(e.code) + ", description: " + e.description);
    });
    listeners_.On(ads.bannerClicked, [out] { out->Info("Banner clicked"); });
    listeners_.On(ads.bannerScreenPresented, [out] { out->Info("Banner screen presented"); });
    listeners_.On(ads.bannerScreenDismissed, [out] { out->Info("Banner screen dismissed"); });
    listeners_.On(ads.bannerLeftApplication, [out] { out->Info("Banner left the application"); });

    // Init and LoadBanner come after the subscriptions, so a banner event raised from within
    // either call already has its handler.
    ads.Init(GameSettings::Of(runtime()).adAppKey);
    ads.LoadBanner(engine::BannerPosition::Bottom);
}

void MyAppStart::OnAppPause(bool paused) {
    log().Info(std::string("Application paused: ") + (paused ? "true" : "false"), &gameObject());
    engine::AdMediation::Of(runtime()).OnApplicationPause(paused);
}

void MyAppStart::OnDestroy() { listeners_.RemoveAll(); }

void MyAppStart::Register(engine::TypeRegistry& r) { r.Component<MyAppStart>("MyAppStart"); }
