/*
 * Counts a level's time down and runs the time-out. OnStart resets the stored result keys,
 * OnUpdate lowers timecount and derives the minutes and seconds that both the label and the
 * time-out test use, and TimeOutSequence shows the end panel after a short wait. The LevelComplete
 * key, written by the tally, is what stops the countdown.
 */
#include "level/timer.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "game/game_manager.h"
#include "game/rate_script.h"
#include "game/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

namespace {

void SetIfChanged(engine::Text& label, std::string_view text) {
    if (label.text != text) label.text.assign(text);
}

}  // namespace

void Timer::Format(float minutes, float seconds, engine::Text& label) {
    char buffer[48];
    // Twenty characters hold the longest long long, sign included, and the rest of the buffer has
    // room for the colon, the padding zero and the seconds.
    char* p = std::to_chars(buffer, buffer + 20, static_cast<long long>(minutes)).ptr;
    *p++ = ':';
    const long long s = static_cast<long long>(seconds);
    if (s >= 0 && s < 10) *p++ = '0';
    p = std::to_chars(p, buffer + sizeof buffer, s).ptr;
    SetIfChanged(label, std::string_view(buffer, static_cast<std::size_t>(p - buffer)));
}

void Timer::OnStart() {
    starttime = timecount;
    SaveKeys::SetInt(prefs(), SaveKeys::LevelComplete, 0);
    // The key holds 1 while the level has not failed; TimeOutSequence writes 0 on a time-out.
    SaveKeys::SetInt(prefs(), SaveKeys::LevelFailed, 1);
    // A level without the "RateUs" object plays on; it only lacks the time-out notice.
    if (auto* rateUs = runtime().Find("RateUs")) Rate = rateUs->GetComponent<RateScript>();
}

void Timer::OnUpdate() {
    if (auto* manager = GameManager::Instance(); manager && manager->Pause1) {
        runtime().time().SetTimeScale(0);
        return;
    }
    if (SaveKeys::GetInt(prefs(), SaveKeys::LevelComplete) == 0) {
        timecount -= time().deltaTime();
        minutes = std::trunc(timecount / 60);
        seconds = std::trunc(std::fmod(timecount, 60.0f));
        if (timerLabel) Format(minutes, seconds, *timerLabel);
    }
    // Both figures are truncated, so 60.4 seconds left gives 1 and 0 and plays on, while 0.9 gives
    // 0 and 0 and times out.
    if (minutes <= 0 && seconds <= 0) {
        TimerEvent.Invoke();
        // Starts again on each unpaused frame after time-out, so the steps of the sequence must
        // bear being repeated and overlapped.
        StartRoutine(TimeOutSequence());
        timecount = 0;
        if (timerLabel) SetIfChanged(*timerLabel, "00:00");
    }
}

engine::Routine Timer::TimeOutSequence() {
    if (CTFPanel) CTFPanel->SetActive(false);
    auto ended = [this] {
        return SaveKeys::GetInt(prefs(), SaveKeys::LevelComplete) != 0 ||
               SaveKeys::GetInt(prefs(), SaveKeys::Timer) == 1;
    };
    if (ended()) co_return;
    co_await engine::WaitForSeconds(0.5f);
    // A level won (or failed for lack of ammunition) during the half second keeps its
    // own screen: the time-out panel would store it as failed.
    if (ended()) co_return;
    if (lvlFinish) lvlFinish->SetActive(true);
    if (Rate && Rate->TimeOut) Rate->TimeOut->SetActive(true);
    SaveKeys::SetInt(prefs(), SaveKeys::LevelFailed, 0);
}

void Timer::Register(engine::TypeRegistry& r) {
    r.Component<Timer>("Timer")
        .Field("timerLabel", &Timer::timerLabel)
        .Field("timecount", &Timer::timecount)
        .Field("starttime", &Timer::starttime)
        .Field("minutes", &Timer::minutes)
        .Field("seconds", &Timer::seconds)
        .Field("CTFPanel", &Timer::CTFPanel)
        .Field("lvlFinish", &Timer::lvlFinish)
        .Field("TimerEvent", &Timer::TimerEvent)
        .Field("Rate", &Timer::Rate);
}
