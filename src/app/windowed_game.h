#pragma once
// The windowed game's loop: a window, the first scene, then frames of the wall clock
// until the player quits (or --frames ran out), with --screenshot and --record.

#include "app/command_line.h"

namespace engine {
class Runtime;
}
class BotPlayer;

// Exit status when no window can be opened (no display): the caller may run headless.
inline constexpr int kNoDisplayExitStatus = 2;

// Runs the game in a window from scene `firstScene`; returns the process's exit status.
// With a bot, the bot plays (a demo a person can watch) and the run ends when it is done.
int RunWindowedGame(engine::Runtime& runtime, const CommandLine& options, int firstScene, BotPlayer* bot = nullptr);
