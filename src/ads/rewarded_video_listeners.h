#pragma once
// The rewarded-video handlers of a gun-screen component: one log line per event, and
// for `Admanager` the time scale back to 1 on a reward. Added when the component
// starts (or is enabled again after its start) and removed when it is disabled or
// destroyed, so a gone component never hears an event.

#include <cstdint>
#include <vector>

namespace engine {
class AdMediation;
class Runtime;
class Log;
}  // namespace engine

class RewardedVideoListeners {
public:
    void Add(engine::Runtime& runtime, bool rewardRestoresTimeScale);
    void Remove(engine::Runtime& runtime);
    bool added() const { return !ids_.empty(); }

private:
    std::vector<std::uint32_t> ids_;
};

class VehicleSelect;
// Lock overlay and video button hidden, proceed button shown: what a rewarded video
// leaves on the special view. Nothing without a gun screen.
void ShowUnlockedSpecialState(VehicleSelect* screen);
// Reads "Weap1".."Weap4" into `counts`, storing 0 for those missing, and flushes.
void LoadSpecialCounters(engine::Runtime& runtime, int (&counts)[4]);
void StoreSpecialCounters(engine::Runtime& runtime, const int (&counts)[4]);
