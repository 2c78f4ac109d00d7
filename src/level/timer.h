#pragma once
// The level's countdown. It shows the time left as m:ss, stands still once the level
// is complete, holds the game still while the pause menu is open and, when less than a
// whole second is left, fails the level: the time-out event fires and, half a second
// later, the level-end panel comes up with the time-out notice. It also clears the
// completion flag at the level's start, so the previous level's never leaks in.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}
class RateScript;

class Timer : public engine::Component {
public:
    engine::Ref<engine::Text> timerLabel;
    float timecount = 0;                        // seconds left; each level's scene sets its start
    float starttime = 0;                        // timecount as the level started
    float minutes = 0;                          // whole minutes left, as shown
    float seconds = 0;                          // whole seconds within the minute, as shown
    engine::Ref<engine::GameObject> CTFPanel;   // in-play panel, hidden at time-out
    engine::Ref<engine::GameObject> lvlFinish;  // level-end panel of a time-out
    engine::Event<> TimerEvent;                 // fired at time-out, every frame after it
    engine::Ref<RateScript> Rate;               // "RateUs": holds the time-out notice

    // The label text for a whole-minute and whole-second count: 125.5 s is "2:05".
    static void Format(float minutes, float seconds, engine::Text& label);

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    engine::Routine TimeOutSequence();
};
