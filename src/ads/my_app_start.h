#pragma once
// Starts the ad service with the first scene: client-side callbacks, the advertising
// identifier (only whether it was read is logged: it is personal data), the
// integration check, the version, the banner handlers, the app key from the game's
// settings and the bottom banner. Forwards the app's pause state. Runs again on every
// load of the first scene; a destroyed instance takes its handlers with it.

#include "ads/ad_listeners.h"
#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class MyAppStart : public engine::Component {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

private:
    AdListeners listeners_;  // the banner events
};
