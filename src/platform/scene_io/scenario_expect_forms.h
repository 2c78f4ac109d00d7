#pragma once
// The forms of `expect`, one per second word, and TYPE.FIELD of an object when none
// matches (scenario_runner.cpp lists them by name; docs/scripting.md for script writers):
//   expect prefs KEY OP VALUE             expect exists|missing PATH
//   expect active PATH true|false         expect timescale OP VALUE
//   expect log|nolog LEVEL "TEXT"         expect static TYPE.FIELD OP VALUE
//   expect call [static] [PATH] TYPE.OPERATION [VALUE...] OP VALUE
//   expect PATH TYPE.FIELD[.x|y|z|w] OP VALUE, or TYPE.enabled for a component's flag

#include "platform/scene_io/scenario_command.h"

namespace engine::scenario {

bool ParseExpectPrefs(Parsing& p);
int RunExpectPrefs(Session& s, const Command& c);
bool ParseExpectPresence(Parsing& p);
int RunExpectPresence(Session& s, const Command& c);
bool ParseExpectActive(Parsing& p);
int RunExpectActive(Session& s, const Command& c);
bool ParseExpectTimescale(Parsing& p);
int RunExpectTimescale(Session& s, const Command& c);
bool ParseExpectLog(Parsing& p);
int RunExpectLog(Session& s, const Command& c);
bool ParseExpectStatic(Parsing& p);
int RunExpectStatic(Session& s, const Command& c);
bool ParseExpectCall(Parsing& p);
int RunExpectCall(Session& s, const Command& c);
bool ParseExpectField(Parsing& p);
int RunExpectField(Session& s, const Command& c);

}  // namespace engine::scenario
