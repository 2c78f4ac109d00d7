// cryptshot: the game. Headless runs load a scene, run it for a number of frames and
// report what happened; scripted runs play a scenario and report whether it held.

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/register_all_types.h"
#include "app/run_report.h"
#include "app/soak_feeder.h"
#include "app/stop_signals.h"
#ifdef CRYPTSHOT_WINDOWED
#include "app/windowed_game.h"
#endif
#include "bot/bot_player.h"
#include "game/developer_settings.h"
#include "game/game_settings.h"
#include "game/save_keys.h"
#include "input/input_config_startup.h"
#include "platform/core/capture_sink.h"
#include "platform/core/date_time.h"
#include "platform/core/device_clock.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/scenario_runner.h"
#include "platform/scene_io/type_registry.h"

namespace {

int SceneToStart(const CommandLine& options, engine::Runtime& runtime) {
    if (!options.sceneGiven()) return 0;
    if (options.sceneIndex >= 0) return options.sceneIndex < runtime.sceneCount() ? options.sceneIndex : -1;
    return runtime.SceneIndex(options.sceneName);
}

}  // namespace

int main(int argc, char** argv, char** envp) {
    const CommandLineResult parsed = ParseCommandLine(argc, argv, envp);
    if (!parsed.ok()) {
        std::fputs(CommandLineErrorText(parsed.error).c_str(), stderr);
        return kUsageExitStatus;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::fputs(CommandLineHelp().c_str(), stdout);
        return 0;
    }

    RegisterAllTypes(engine::TypeRegistry::Instance());

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = options.dataDir;
    if (options.seed) runtimeOptions.seed = *options.seed;
    // The sinks go in before the runtime opens the save, so a damaged or locked file is
    // reported (and counted) like every other error.
    auto logs = std::make_shared<engine::CaptureSink>();
    runtimeOptions.logSinks = {std::make_shared<engine::StderrSink>(engine::LogLevel::Warning), logs};
    InstallStopSignals();
    engine::Runtime runtime(runtimeOptions);
    DeveloperSettings::Of(runtime).shortcuts = options.dev;
    SaveKeys::WarnOfWrongKinds(runtime.prefs(), runtime.log());

    std::vector<std::string> errors;
    if (!engine::ContentLibrary::Mount(runtime, options.contentDir, errors)) {
        for (const auto& e : errors) std::fprintf(stderr, "cryptshot: %s\n", e.c_str());
        std::fprintf(stderr, "cryptshot: the content in %s is not usable\n", options.contentDir.string().c_str());
        return 1;
    }

    // The build's settings (the store page of the rate prompt, which is also the one
    // link the game may open).
    GameSettings settings;
    std::string settingsError;
    if (!GameSettings::Load(options.contentDir / "settings" / "game.json", settings, settingsError)) {
        std::fprintf(stderr, "cryptshot: %s\n", settingsError.c_str());
        return 1;
    }
    GameSettings::Apply(runtime, settings);

    if (options.exportInputConfig) {
        std::string path, error;
        if (!ExportInputConfig(runtime, path, error)) {
            std::fprintf(stderr, "cryptshot: the input bindings could not be exported: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
        return 0;
    }

    // One input manager serves every scene of the run, with the player's bindings.
    StartGameInput(runtime);

    if (!options.script.empty()) {
        AddStopSignalService(runtime);
        engine::ScenarioRunner runner(runtime, std::cout);
        runner.SetFrameTime(options.dt);
        const int status = runner.RunFile(options.script);
        if (status == engine::ScenarioRunner::kPassed) std::printf("%s: passed\n", options.script.string().c_str());
        runtime.Shutdown();
        if (status != engine::ScenarioRunner::kPassed || FinalSaveSucceeded(runtime.prefs())) return status;
        std::fprintf(stderr, "cryptshot: the saved state was not written: %s\n", runtime.prefs().saveProblem().c_str());
        return 1;
    }

    const int first = SceneToStart(options, runtime);
    if (first < 0) {
        std::fprintf(
            stderr, "cryptshot: there is no scene '%s' in the build list\n",
            options.sceneName.empty() ? std::to_string(options.sceneIndex).c_str() : options.sceneName.c_str());
        return kUsageExitStatus;
    }
    const std::uint64_t seed = options.seed.value_or(runtimeOptions.seed);
    std::optional<BotPlayer> bot;
    if (options.autoplay) bot.emplace(runtime, AutoplaySettings(options), seed);
#ifdef CRYPTSHOT_WINDOWED
    if (!options.headless) return RunWindowedGame(runtime, options, first, bot ? &*bot : nullptr);
#else
    if (!options.headless) std::fputs("cryptshot: this build has no windowed front end; running headless\n", stderr);
#endif
    if (!runtime.LoadSceneNow(first)) {
        std::fprintf(stderr, "cryptshot: the first scene could not be loaded\n");
        return 1;
    }
    // A soak plays on through quit requests: its random input finds the quit button too.
    std::optional<SoakFeeder> soak;
    if (options.soak) soak.emplace(runtime, seed);
    long long frames = options.soak ? *options.soak : options.frames.value_or(kDefaultHeadlessFrames);
    if (bot) {
        frames = options.frames.value_or(kAutoplayFramesPerLevel * options.autoplayLevels);
        // The chest and energy timers read the device clock: pinned, and moved by the
        // frames alone, one seed plays one run.
        engine::DeviceClock::Of(runtime).Set(*engine::DateTime::FromFields(2026, 1, 1, 12));
    }
    long long ran = 0;
    while (ran < frames && (soak || !runtime.application().quitRequested()) && StopSignalReceived() == 0) {
        if (soak) soak->BeforeFrame(ran);
        if (bot) {
            engine::DeviceClock::Of(runtime).Advance(options.dt);
            bot->BeforeFrame(options.dt);
            if (bot->done()) break;
        }
        runtime.Step(options.dt);
        ++ran;
    }
    if (bot) {
        const int status = ReportAutoplay(stdout, *bot, runtime);
        runtime.Shutdown();
        if (!FinalSaveSucceeded(runtime.prefs())) {
            std::fprintf(stderr, "cryptshot: the saved state was not written: %s\n",
                         runtime.prefs().saveProblem().c_str());
            return 1;
        }
        return status;
    }
    // The report comes after the shutdown so it covers the last flush and its errors.
    const RunSummary summary = SummarizeRun(runtime, ran);
    runtime.Shutdown();
    PrintRunReport(stdout, summary, runtime.prefs(), options, *logs);
    if (soak)
        std::printf("  soak: %lld scene changes, %lld saves\n", static_cast<long long>(soak->sceneChanges()),
                    static_cast<long long>(soak->saves()));
    const bool saved = FinalSaveSucceeded(runtime.prefs());
    if (!saved)
        std::fprintf(stderr, "cryptshot: the saved state was not written: %s\n", runtime.prefs().saveProblem().c_str());
    if (const int signal = StopSignalReceived()) return StopExitStatus(signal, saved);
    return saved ? 0 : 1;
}
