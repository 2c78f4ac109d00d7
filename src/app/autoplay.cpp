/*
 * Copies the bot's command line options into its settings before a run, and afterwards turns its
 * state into printed lines and an exit status.
 */
#include "app/autoplay.h"

#include "bot/bot_player.h"
#include "platform/core/runtime.h"

BotSettings AutoplaySettings(const CommandLine& options) {
    BotSettings settings;
    settings.levels = options.autoplayLevels;
    // An option that was not given leaves the default from BotSettings in place.
    if (options.botReaction) settings.reactionSeconds = *options.botReaction;
    if (options.botAimError) settings.aimErrorDegrees = *options.botAimError;
    return settings;
}

int ReportAutoplay(std::FILE* out, const BotPlayer& bot, const engine::Runtime& runtime) {
    if (bot.nothingToPlay()) {
        std::fprintf(out, "autoplay: nothing to play in scene '%s' (no menu, no level)\n",
                     runtime.activeSceneName().c_str());
        return kNothingToPlayExitStatus;
    }
    for (const LevelResult& result : bot.results()) std::fprintf(out, "%s\n", result.Line().c_str());
    // At most one closing line is printed: a bot that got stuck gives its reason, and only
    // otherwise is an unfinished run mentioned.
    if (bot.stuck())
        std::fprintf(out, "autoplay: stopped after %zu levels: %s\n", bot.results().size(), bot.stuck());
    else if (!bot.done())
        std::fprintf(out, "autoplay: the run ended after %zu of %d levels\n", bot.results().size(),
                     bot.settings().levels);
    return 0;
}
