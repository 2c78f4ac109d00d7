#pragma once
// The interstitial controls: load and show, the plain interstitial and the single
// instance "0". Its event handlers only write log lines; they are added when it
// starts and removed when it is disabled or destroyed.

#include "ads/ad_listeners.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class ShowInterstitialScript : public engine::Component {
public:
    static constexpr const char* INTERSTITIAL_INSTANCE_ID = "0";

    engine::Ref<engine::GameObject> levelwin;  // declared; unused

    void LoadInterstitialButtonClicked();
    void ShowInterstitialButtonClicked();
    void LoadDemandOnlyInterstitial();
    void ShowDemandOnlyInterstitial();

    static void Register(engine::TypeRegistry& r);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AddListeners();
    AdListeners listeners_;
};

// Components without behaviour that scenes carry.
class interstitialScript : public engine::Component {
public:
    static void Register(engine::TypeRegistry& r);
};
class AdManagerNew : public engine::Component {
public:
    static void Register(engine::TypeRegistry& r);
};
