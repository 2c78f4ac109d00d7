#include "app/windowed_game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/autoplay.h"
#include "app/run_report.h"
#include "app/stop_signals.h"
#include "bot/bot_player.h"
#include "platform/core/runtime.h"
#include "platform/core/user_settings.h"
#include "platform/desktop/desktop_front_end.h"
#include "platform/render/render_world.h"
#include "platform/scene_io/scenario_recorder.h"
#include "platform/scene_io/scenario_runner.h"

namespace {

// A frame that took longer than this (a stall, a breakpoint) counts as this long, so
// the game does not leap ahead.
constexpr float kLongestFrame = 0.1f;

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

int RunWindowedGame(engine::Runtime& runtime, const CommandLine& options, int firstScene, BotPlayer* bot) {
    // Without a display the window library falls back to an invisible surface: a game no
    // one sees, running as fast as it can until killed. With --frames that still makes
    // pictures and recordings; without, it is refused (a chosen video driver is obeyed).
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER") && !options.frames) {
        std::fprintf(stderr,
                     "cryptshot: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can be "
                     "seen; run with --headless, or give --frames N to draw that many frames unseen\n");
        return kNoDisplayExitStatus;
    }
    engine::DesktopFrontEnd frontEnd(runtime);
    // The window opens as the player set it up; the command line wins for this run.
    const engine::UserSettings& settings = engine::UserSettings::Of(runtime);
    engine::WindowOptions window;
    window.width = settings.width();
    window.height = settings.height();
    window.fullscreen = options.fullscreen || settings.fullscreen();
    if (options.windowWidth > 0) {
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.fullscreen = options.fullscreen;
    }
    std::string error;
    if (!frontEnd.Open(window, true, error)) {
        std::fprintf(stderr, "cryptshot: cannot open the game's window: %s\n", error.c_str());
        return kNoDisplayExitStatus;
    }
    engine::RenderWorld::Of(runtime).SetDebugDraw(options.debugDraw);
    // A recorded run starts as its replay will: the load asked for, one frame, the scene.
    engine::ScenarioRecorder recorder(runtime);
    const bool recording = !options.record.empty();
    if (recording ? !recorder.Start(firstScene) : !runtime.LoadSceneNow(firstScene)) {
        std::fprintf(stderr, "cryptshot: the first scene could not be loaded\n");
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long long frames = 0;
    // A stop signal ends the loop like closing the window does, so the store is flushed
    // by the shutdown below rather than lost with the process.
    while (!runtime.application().quitRequested() && StopSignalReceived() == 0) {
        if (options.frames && frames >= *options.frames) break;
        if (!frontEnd.PumpEvents()) break;
        const auto now = Clock::now();
        float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        // Runs with a frame count are for checks and pictures: they step exact frames.
        if (options.frames) seconds = options.dt;
        seconds = engine::ScenarioRunner::PlayableFrameTime(seconds, kLongestFrame);
        if (bot) {
            bot->BeforeFrame(seconds);
            if (bot->done()) break;
        }
        runtime.Step(seconds);
        if (recording) recorder.Frame(seconds);
        frontEnd.Draw(seconds);
        ++frames;
        const int cap = frontEnd.frameCap();
        if (cap > 0) {
            const auto budget = std::chrono::duration<double>(1.0 / cap);
            const auto spent = Clock::now() - now;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    int status = 0;
    if (recording) {
        if (recorder.Write(options.record, error)) {
            std::printf("cryptshot: recorded %lld frames in %s\n", static_cast<long long>(recorder.frames()),
                        options.record.string().c_str());
        } else {
            std::fprintf(stderr, "cryptshot: the recording was not written: %s\n", error.c_str());
            status = 1;
        }
    }
    if (!options.screenshot.empty()) {
        if (frontEnd.Screenshot(options.screenshot, error)) {
            std::printf("cryptshot: wrote %s\n", options.screenshot.string().c_str());
        } else {
            std::fprintf(stderr, "cryptshot: the screenshot was not written: %s\n", error.c_str());
            status = 1;
        }
    }
    if (bot) {
        const int played = ReportAutoplay(stdout, *bot, runtime);
        if (status == 0) status = played;
    }
    runtime.Shutdown();
    const bool saved = FinalSaveSucceeded(runtime.prefs());
    if (!saved)
        std::fprintf(stderr, "cryptshot: the saved state was not written: %s\n", runtime.prefs().saveProblem().c_str());
    if (const int signal = StopSignalReceived()) {
        std::fprintf(stderr, "cryptshot: stopped by signal %d; %s\n", signal,
                     saved ? "the saved state was written" : "the saved state could NOT be written");
        return StopExitStatus(signal, saved);
    }
    return saved ? status : 1;
}
