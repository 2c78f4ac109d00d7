#include "ads/my_app_start.h"

#include "ads/ad_hooks_install.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_mediation.h"
#include "shell/game_settings.h"

void MyAppStart::OnCreate() { InstallAdHooks(runtime()); }

void MyAppStart::OnStart() {
    engine::AdMediation& ads = engine::AdMediation::Of(runtime());
    ads.SetClientSideCallbacks(true);
    const bool idRead = !ads.AdvertisingId().empty();
    log().Info(std::string("Advertising id read: ") + (idRead ? "yes" : "no"), &gameObject());
    ads.ValidateIntegration();
    log().Info("Ad service version: " + engine::AdMediation::Version(), &gameObject());

    engine::Log* out = &log();
    listeners_ = {
        ads.bannerLoaded.AddListener([out] { out->Info("Banner loaded"); }),
        ads.bannerLoadFailed.AddListener([out](engine::AdError e) {
            out->Info("Banner load failed, code: " + std::to_string(e.code) + ", description: " + e.description);
        }),
        ads.bannerClicked.AddListener([out] { out->Info("Banner clicked"); }),
        ads.bannerScreenPresented.AddListener([out] { out->Info("Banner screen presented"); }),
        ads.bannerScreenDismissed.AddListener([out] { out->Info("Banner screen dismissed"); }),
        ads.bannerLeftApplication.AddListener([out] { out->Info("Banner left the application"); }),
    };

    ads.Init(GameSettings::AdAppKey(runtime()));
    ads.LoadBanner(engine::BannerPosition::Bottom);
}

void MyAppStart::OnAppPause(bool paused) {
    log().Info(std::string("Application paused: ") + (paused ? "true" : "false"), &gameObject());
    engine::AdMediation::Of(runtime()).OnApplicationPause(paused);
}

void MyAppStart::OnDestroy() {
    if (listeners_.empty()) return;
    engine::AdMediation& ads = engine::AdMediation::Of(runtime());
    std::size_t i = 0;
    ads.bannerLoaded.RemoveListener(listeners_[i++]);
    ads.bannerLoadFailed.RemoveListener(listeners_[i++]);
    ads.bannerClicked.RemoveListener(listeners_[i++]);
    ads.bannerScreenPresented.RemoveListener(listeners_[i++]);
    ads.bannerScreenDismissed.RemoveListener(listeners_[i++]);
    ads.bannerLeftApplication.RemoveListener(listeners_[i++]);
    listeners_.clear();
}

void MyAppStart::Register(engine::TypeRegistry& r) { r.Component<MyAppStart>("MyAppStart"); }
