#pragma once
// The scenario verbs of the device clock:
//   clock set 2026-12-24T10:00:00    pin the clock at that local date and time
//   clock advance SECONDS            move it (negative goes back)
//   clock system                     let it follow the system's local time again
//   expect clock OP 2026-12-24T10:30:00
// A script that sets the clock reads exactly that time in every frame until it moves it.

#include "platform/scene_io/scenario_command.h"

namespace engine::scenario {

bool ParseClock(Parsing& p);
int RunClock(Session& s, const Command& c);
bool ParseExpectClock(Parsing& p);
int RunExpectClock(Session& s, const Command& c);

}  // namespace engine::scenario
