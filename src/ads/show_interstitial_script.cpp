/*
 * Runs two kinds of interstitial side by side, the plain one and a single instance picked by its
 * identifier, and logs what the ad service reports about them. The plain load and show operations
 * each go on to the matching single-instance operation, so one press drives both kinds. Requests
 * return nothing here; outcomes arrive through the handlers, which are present only between the
 * start or a later enable and the next disable or destroy.
 */
#include "ads/show_interstitial_script.h"

#include <string>

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_mediation.h"

void ShowInterstitialScript::OnStart() { AddListeners(); }

// Before the start this leaves the subscribing to OnStart; afterwards it restores the handlers
// that OnDisable removed.
void ShowInterstitialScript::OnEnable() {
    if (started()) AddListeners();
}

void ShowInterstitialScript::OnDisable() { listeners_.RemoveAll(); }

void ShowInterstitialScript::OnDestroy() { listeners_.RemoveAll(); }

void ShowInterstitialScript::AddListeners() {
    // Makes a repeated call harmless: handlers already present are kept and not added a second
    // time, which would double each log line.
    if (!listeners_.empty()) return;
    engine::AdMediation& ads = engine::AdMediation::Of(runtime());
    // The handlers hold only the log pointer, so none of them reaches back into this component.
    engine::Log* out = &log();
    using engine::AdError;
    using Id = std::string;
    AdListeners& on = listeners_;
    on.On(ads.interstitialReady, [out] { out->Info("Interstitial ready"); });
    on.On(ads.interstitialLoadFailed, [out](AdError e) { out->Info("Interstitial load failed, " + e.Text()); });
    on.On(ads.interstitialShowSucceeded, [out] { out->Info("Interstitial show succeeded"); });
    on.On(ads.interstitialShowFailed, [out](AdError e) { out->Info("Interstitial show failed, " + e.Text()); });
    on.On(ads.interstitialClicked, [out] { out->Info("Interstitial clicked"); });
    on.On(ads.interstitialOpened, [out] { out->Info("Interstitial opened"); });
    on.On(ads.interstitialClosed, [out] { out->Info("Interstitial closed"); });
    on.On(ads.singleInterstitialReady, [out](Id id) { out->Info("Single interstitial ready: " + id); });
    on.On(ads.singleInterstitialLoadFailed,
          [out](Id id, AdError e) { out->Info("Single interstitial load failed: " + id + ", " + e.Text()); });
    on.On(ads.singleInterstitialShowFailed,
          [out](Id id, AdError e) { out->Info("Single interstitial show failed: " + id + ", " + e.Text()); });
    on.On(ads.singleInterstitialClicked, [out](Id id) { out->Info("Single interstitial clicked: " + id); });
    on.On(ads.singleInterstitialOpened, [out](Id id) { out->Info("Single interstitial opened: " + id); });
    on.On(ads.singleInterstitialClosed, [out](Id id) { out->Info("Single interstitial closed: " + id); });
}

// Asks for both kinds at once. Whether either load worked is known only from the ready and
// load-failed events.
void ShowInterstitialScript::LoadInterstitialButtonClicked() {
    log().Info("Load interstitial", &gameObject());
    engine::AdMediation::Of(runtime()).LoadInterstitial();
    LoadDemandOnlyInterstitial();
}

// The plain interstitial is handled first and the single instance last. Their readiness is checked
// separately, so one can be shown while the other is only logged as not ready.
void ShowInterstitialScript::ShowInterstitialButtonClicked() {
    log().Info("Show interstitial", &gameObject());
    engine::AdMediation& ads = engine::AdMediation::Of(runtime());
    if (ads.IsInterstitialReady())
        ads.ShowInterstitial("DefaultInterstitial");
    else
        log().Info("Interstitial not ready", &gameObject());
    // Requested whether or not something was shown: after a show it asks for the next
    // interstitial, and after a "not ready" it gives a later press something to find.
    ads.LoadInterstitial();
    ShowDemandOnlyInterstitial();
}

// Can be called directly or by way of the plain load operation; either way only the one instance
// is requested.
void ShowInterstitialScript::LoadDemandOnlyInterstitial() {
    log().Info("Load single interstitial", &gameObject());
    engine::AdMediation::Of(runtime()).LoadSingleInterstitial(INTERSTITIAL_INSTANCE_ID);
}

// Unlike the plain show, this requests no new load afterwards, so the instance has to be loaded
// again through one of the load operations.
void ShowInterstitialScript::ShowDemandOnlyInterstitial() {
    log().Info("Show single interstitial", &gameObject());
    engine::AdMediation& ads = engine::AdMediation::Of(runtime());
    if (ads.IsSingleInterstitialReady(INTERSTITIAL_INSTANCE_ID))
        ads.ShowSingleInterstitial(INTERSTITIAL_INSTANCE_ID);
    else
        log().Info("Single interstitial not ready: " + std::string(INTERSTITIAL_INSTANCE_ID), &gameObject());
}

// The operation names are plain strings, so renaming a method in C++ does not change the name it
// is registered under.
void ShowInterstitialScript::Register(engine::TypeRegistry& r) {
    r.Component<ShowInterstitialScript>("ShowInterstitialScript")
        .Field("levelwin", &ShowInterstitialScript::levelwin)
        .Operation("LoadInterstitialButtonClicked", &ShowInterstitialScript::LoadInterstitialButtonClicked)
        .Operation("ShowInterstitialButtonClicked", &ShowInterstitialScript::ShowInterstitialButtonClicked)
        .Operation("LoadDemandOnlyInterstitial", &ShowInterstitialScript::LoadDemandOnlyInterstitial)
        .Operation("ShowDemandOnlyInterstitial", &ShowInterstitialScript::ShowDemandOnlyInterstitial);
}

void interstitialScript::Register(engine::TypeRegistry& r) { r.Component<interstitialScript>("interstitialScript"); }

void AdManagerNew::Register(engine::TypeRegistry& r) { r.Component<AdManagerNew>("AdManagerNew"); }
