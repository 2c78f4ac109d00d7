#include "ads/show_interstitial_script.h"

#include <string>

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_mediation.h"

namespace {

std::string ErrorText(const engine::AdError& e) {
    return "code: " + std::to_string(e.code) + ", description: " + e.description;
}

}  // namespace

void ShowInterstitialScript::OnStart() { AddListeners(); }

void ShowInterstitialScript::OnEnable() {
    if (started()) AddListeners();
}

void ShowInterstitialScript::OnDisable() { RemoveListeners(); }

void ShowInterstitialScript::OnDestroy() { RemoveListeners(); }

void ShowInterstitialScript::AddListeners() {
    if (!ids_.empty()) return;
    engine::AdMediation& ads = engine::AdMediation::Of(runtime());
    engine::Log* out = &log();
    using engine::AdError;
    using Id = std::string;
    ids_ = {
        ads.interstitialReady.AddListener([out] { out->Info("Interstitial ready"); }),
        ads.interstitialLoadFailed.AddListener(
            [out](AdError e) { out->Info("Interstitial load failed, " + ErrorText(e)); }),
        ads.interstitialShowSucceeded.AddListener([out] { out->Info("Interstitial show succeeded"); }),
        ads.interstitialShowFailed.AddListener(
            [out](AdError e) { out->Info("Interstitial show failed, " + ErrorText(e)); }),
        ads.interstitialClicked.AddListener([out] { out->Info("Interstitial clicked"); }),
        ads.interstitialOpened.AddListener([out] { out->Info("Interstitial opened"); }),
        ads.interstitialClosed.AddListener([out] { out->Info("Interstitial closed"); }),
        ads.singleInterstitialReady.AddListener([out](Id id) { out->Info("Single interstitial ready: " + id); }),
        ads.singleInterstitialLoadFailed.AddListener(
            [out](Id id, AdError e) { out->Info("Single interstitial load failed: " + id + ", " + ErrorText(e)); }),
        ads.singleInterstitialShowFailed.AddListener(
            [out](Id id, AdError e) { out->Info("Single interstitial show failed: " + id + ", " + ErrorText(e)); }),
        ads.singleInterstitialClicked.AddListener([out](Id id) { out->Info("Single interstitial clicked: " + id); }),
        ads.singleInterstitialOpened.AddListener([out](Id id) { out->Info("Single interstitial opened: " + id); }),
        ads.singleInterstitialClosed.AddListener([out](Id id) { out->Info("Single interstitial closed: " + id); }),
    };
}

void ShowInterstitialScript::RemoveListeners() {
    if (ids_.empty()) return;
    engine::AdMediation& ads = engine::AdMediation::Of(runtime());
    std::size_t i = 0;
    ads.interstitialReady.RemoveListener(ids_[i++]);
    ads.interstitialLoadFailed.RemoveListener(ids_[i++]);
    ads.interstitialShowSucceeded.RemoveListener(ids_[i++]);
    ads.interstitialShowFailed.RemoveListener(ids_[i++]);
    ads.interstitialClicked.RemoveListener(ids_[i++]);
    ads.interstitialOpened.RemoveListener(ids_[i++]);
    ads.interstitialClosed.RemoveListener(ids_[i++]);
    ads.singleInterstitialReady.RemoveListener(ids_[i++]);
    ads.singleInterstitialLoadFailed.RemoveListener(ids_[i++]);
    ads.singleInterstitialShowFailed.RemoveListener(ids_[i++]);
    ads.singleInterstitialClicked.RemoveListener(ids_[i++]);
    ads.singleInterstitialOpened.RemoveListener(ids_[i++]);
    ads.singleInterstitialClosed.RemoveListener(ids_[i++]);
    ids_.clear();
}

void ShowInterstitialScript::LoadInterstitialButtonClicked() {
    log().Info("Load interstitial", &gameObject());
    engine::AdMediation::Of(runtime()).LoadInterstitial();
    LoadDemandOnlyInterstitial();
}

void ShowInterstitialScript::ShowInterstitialButtonClicked() {
    log().Info("Show interstitial", &gameObject());
    engine::AdMediation& ads = engine::AdMediation::Of(runtime());
    if (ads.IsInterstitialReady())
        ads.ShowInterstitial("DefaultInterstitial");
    else
        log().Info("Interstitial not ready", &gameObject());
    ads.LoadInterstitial();
    ShowDemandOnlyInterstitial();
}

void ShowInterstitialScript::LoadDemandOnlyInterstitial() {
    log().Info("Load single interstitial", &gameObject());
    engine::AdMediation::Of(runtime()).LoadSingleInterstitial(INTERSTITIAL_INSTANCE_ID);
}

void ShowInterstitialScript::ShowDemandOnlyInterstitial() {
    log().Info("Show single interstitial", &gameObject());
    engine::AdMediation& ads = engine::AdMediation::Of(runtime());
    if (ads.IsSingleInterstitialReady(INTERSTITIAL_INSTANCE_ID))
        ads.ShowSingleInterstitial(INTERSTITIAL_INSTANCE_ID);
    else
        log().Info("Single interstitial not ready: " + std::string(INTERSTITIAL_INSTANCE_ID), &gameObject());
}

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
