/*
 * Pins, moves or releases the device clock, and compares its current moment with one written in
 * the script. The parse functions check the moments and numbers, so the run functions use them
 * without checking again. Both sides read the same command words, so a change to a line's shape
 * must be made in both.
 */
#include "platform/scene_io/scenario_clock_verbs.h"

#include <cmath>

#include "platform/core/date_time.h"
#include "platform/core/device_clock.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/scenario_runner.h"

namespace engine::scenario {

namespace {
constexpr std::string_view kMomentShape = "a local date and time YYYY-MM-DDTHH:MM:SS";
}

bool ParseClock(Parsing& p) {
    const auto& w = p.w();
    const std::size_t n = p.n();
    // A bare "clock" gives an empty sub-command, which matches no branch and ends at the message
    // listing the three forms.
    const std::string sub = n > 1 ? w[1].text : "";
    if (sub == "set") {
        if (!p.Needs(n == 3, "clock set YYYY-MM-DDTHH:MM:SS")) return false;
        if (!DateTime::Parse(w[2].text)) return p.Fail("\"" + w[2].text + "\" is not " + std::string(kMomentShape));
        return true;
    }
    if (sub == "advance") {
        if (!p.Needs(n == 3, "clock advance SECONDS") || !p.Number(w[2], "the seconds")) return false;
        // Number checked the word's text; this checks the parsed value, which is what RunClock
        // hands to Advance.
        if (!std::isfinite(w[2].value.get<double>())) return p.Fail("the seconds must be finite");
        return true;
    }
    return p.Needs(n == 2 && sub == "system", "clock set MOMENT | clock advance SECONDS | clock system");
}

int RunClock(Session& s, const Command& c) {
    DeviceClock& clock = DeviceClock::Of(s.runtime);
    const auto& w = c.words;
    // The last branch can only mean "system", as ParseClock refuses other words.
    if (w[1].text == "set")
        clock.Set(*DateTime::Parse(w[2].text));
    else if (w[1].text == "advance")
        clock.Advance(w[2].value.get<double>());
    else
        clock.FollowSystem();
    return ScenarioRunner::kPassed;
}

bool ParseExpectClock(Parsing& p) {
    if (!p.Needs(p.n() == 4, "expect clock OP YYYY-MM-DDTHH:MM:SS") || !p.OpAt(2)) return false;
    if (!DateTime::Parse(p.w()[3].text)) return p.Fail("\"" + p.w()[3].text + "\" is not " + std::string(kMomentShape));
    return true;
}

// The operand must be a full moment for every comparison, `contains` included, because
// ParseExpectClock parses it whatever the operator.
int RunExpectClock(Session& s, const Command& c) {
    // Moments compare as whole tick counts (a float would blur them by an hour); `~=`
    // allows a second either way and `contains` reads the text.
    const DateTime now = DeviceClock::Of(s.runtime).Now();
    // Dereferencing the parse result relies on ParseExpectClock having accepted the same text.
    const std::int64_t a = now.Ticks(), b = DateTime::Parse(c.words[3].text)->Ticks();
    bool held = false;
    switch (c.op) {
        case ScenarioOp::Eq: held = a == b; break;
        case ScenarioOp::Ne: held = a != b; break;
        case ScenarioOp::Lt: held = a < b; break;
        case ScenarioOp::Le: held = a <= b; break;
        case ScenarioOp::Gt: held = a > b; break;
        case ScenarioOp::Ge: held = a >= b; break;
        // Subtracting the smaller from the larger gives the distance without a sign. With the
        // clock at 10:30:01 and 10:30:00 expected, the distance is exactly one second and the
        // comparison holds.
        case ScenarioOp::Near: held = (a > b ? a - b : b - a) <= DateTime::kTicksPerSecond; break;
        case ScenarioOp::Contains: held = now.ToString().find(c.words[3].text) != std::string::npos; break;
    }
    return s.Expectation(c, held, Json(now.ToString()));
}

}  // namespace engine::scenario
