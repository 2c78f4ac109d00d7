#pragma once
// What the gun screen's two rewarded-video components (`Admanager`,
// `ShowRewardedVideoScript`) share: their event handlers, one log line per event (and
// for `Admanager` the time scale back to 1 on a reward), added when the component
// starts or is enabled again after its start and removed when it is disabled or
// destroyed, so a gone component never hears an event; and their copy of the
// special-gun counters, read at the start and written back when disabled, only once
// read (a level's `Admanager` never reads them and must not store zeros over them).

#include "ads/ad_listeners.h"

namespace engine {
class Component;
class Runtime;
class Text;
}  // namespace engine
class VehicleSelect;

class RewardedVideoControls {
public:
    explicit RewardedVideoControls(bool rewardRestoresTimeScale) : rewardRestoresTimeScale_(rewardRestoresTimeScale) {}

    // The start on the gun screen: the unlocked special state on `screen`, `counts`
    // read from the store, the unlocked state again, the counters logged, the handlers
    // added.
    void Start(engine::Component& owner, VehicleSelect* screen, int (&counts)[4]);
    void Enable(engine::Component& owner);   // the handlers again, once started
    void Disable(engine::Component& owner);  // the handlers off; the counters stored once read
    void Destroy() { listeners_.RemoveAll(); }
    bool listening() const { return !listeners_.empty(); }

private:
    void Listen(engine::Runtime& runtime);

    bool rewardRestoresTimeScale_;
    AdListeners listeners_;
    int (*counts_)[4] = nullptr;  // set once the counters were read
};

// Lock overlay and video button hidden, proceed button shown: what a rewarded video
// leaves on the special view. Nothing without a gun screen.
void ShowUnlockedSpecialState(VehicleSelect* screen);
// Gun 14 on show: `label` reads "(count / 4)", the lock shows until the count is 4.
void ShowGun14Progress(VehicleSelect* screen, engine::Text* label, int count);
void HideSpecialNext(VehicleSelect* screen);
void ShowSpecialVideoButton(VehicleSelect* screen);
// Reads "Weap1".."Weap4" into `counts`, storing 0 for those missing, and flushes.
void LoadSpecialCounters(engine::Runtime& runtime, int (&counts)[4]);
void StoreSpecialCounters(engine::Runtime& runtime, const int (&counts)[4]);
