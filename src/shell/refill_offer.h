#pragma once
// The offer of an energy refill. Where a level is chosen (the menu's level panel), the
// offer pops up each time the place is shown with too little energy to pay for a level:
// the "RefillHealth" popup, through the scene's popup launcher. Entering a level stays
// open at any energy; the popup only offers. On the popup itself, `Watch()` is its video
// control: the rewarded video and the energy bar's +20, as the energy video button does.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class PopUpScript;

class RefillOffer : public engine::Component {
public:
    static constexpr float kLevelCost = 10;  // what entering a level spends

    engine::Ref<PopUpScript> popups;  // set where the offer is made; empty on the popup

    // The energy of the scene's bar (the menu's or the level's, shown or not: the menu
    // hides its bar while the level panel shows), else the game manager's.
    float Energy() const;
    void Watch();

    void OnEnable() override;

    static void Register(engine::TypeRegistry& r);
};
