#pragma once
// The autoplay run around the bot: its settings from the command line, and its report.

#include <cstdint>
#include <cstdio>

#include "app/command_line.h"
#include "bot/bot_settings.h"

class BotPlayer;
namespace engine {
class Runtime;
}

// Frames a headless autoplay runs per level when --frames is not given: far more than
// the longest countdown, so only a bot stuck somewhere reaches it.
inline constexpr std::int64_t kAutoplayFramesPerLevel = 20000;
// Exit status of an autoplay in a scene with nothing to play.
inline constexpr int kNothingToPlayExitStatus = 2;

BotSettings AutoplaySettings(const CommandLine& options);

// Prints one line per level played (and why the bot stopped early, if it did); the exit
// status of the run: 0 whatever the outcomes, kNothingToPlayExitStatus when there was
// nothing to play.
int ReportAutoplay(std::FILE* out, const BotPlayer& bot, const engine::Runtime& runtime);
