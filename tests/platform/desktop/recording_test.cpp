// A run played through the window and recorded replays, headless, to the same store.

#include <SDL2/SDL.h>

#include <sstream>

#include "desktop_fixture.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/devices/device_input.h"
#include "platform/scene_io/scenario_recorder.h"
#include "platform/scene_io/scenario_runner.h"
#include "platform/store/prefs_store.h"

namespace engine::test {
namespace {

// Keeps what the player did in the store: how often Space went down, where the mouse
// last clicked, how far the mouse looked and how long fingers were down.
class Tally : public Component {
public:
    // Everything is written to the store because the store is what the tests compare between the
    // played run and its replay. Look and Time are written on every update, so a difference in
    // input or frame length shows there even when the counts agree.
    void OnUpdate() override {
        const DeviceInput& in = runtime().devices();
        PrefsStore& prefs = runtime().prefs();
        if (in.GetKeyDown(KeyCode::Space)) prefs.SetInt("Presses", prefs.GetInt("Presses") + 1);
        if (in.GetMouseButtonDown(0)) prefs.SetFloat("ClickX", in.mousePosition().x);
        look_ += in.GetAxisRaw("mouse_axis_0");
        prefs.SetFloat("Look", look_);
        if (in.touchCount() > 0) prefs.SetInt("TouchFrames", prefs.GetInt("TouchFrames") + 1);
        prefs.SetFloat("Time", time().time());
    }

private:
    float look_ = 0;
};

// Both the recorded runtime and the replaying ones build their scene with this function, so they
// start from the same objects.
bool BuildTallyScene(Runtime& runtime, Scene& scene) {
    runtime.CreateObjectIn(scene, "Tally")->AddComponent<Tally>();
    return true;
}

class RecordingTest : public DesktopTest {};

TEST_F(RecordingTest, ARecordingReplaysToTheSameStore) {
    runtime().AddSceneToBuild("Tally", BuildTallyScene);
    ScenarioRecorder recorder(runtime());
    ASSERT_TRUE(recorder.Start(runtime().SceneIndex("Tally")));
    // Stands in for the fixture's Frame, which takes no frame time and also draws. The recorder is
    // called after the step and with the same dt, so input and frame length are recorded together.
    auto frame = [&](float dt) {
        frontEnd().PumpEvents();
        runtime().Step(dt);
        recorder.Frame(dt);
    };
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    for (int i = 0; i < 3; ++i) frame(1.0f / 60);
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    push(e);
    frame(0.02f);  // frame times vary in a real run
    e.type = SDL_KEYUP;
    push(e);
    frame(0.015f);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 50;
    e.motion.y = 60;
    e.motion.xrel = 7;
    push(e);
    // The event is a union, so it is cleared before it changes kind; otherwise the motion's fields
    // would be read as the button's.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 50;
    e.button.y = 60;
    push(e);
    frame(1.0f / 60);
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 2;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    push(e);
    frame(1.0f / 60);
    e.type = SDL_FINGERUP;
    push(e);
    for (int i = 0; i < 4; ++i) frame(1.0f / 30);
    // Checked before the replay, so that two runs which both missed the input cannot pass as
    // equal.
    ASSERT_EQ(runtime().prefs().GetInt("Presses"), 1);
    ASSERT_EQ(runtime().prefs().GetFloat("ClickX"), 50);

    const std::string script = recorder.Script();
    // Declared before the replay runtime and so destroyed after it: the data folder outlives the
    // runtime that uses it.
    TempDir folder;
    RuntimeOptions options;
    options.dataDir = folder.path();
    Runtime replay(options);
    replay.AddSceneToBuild("Tally", BuildTallyScene);
    std::ostringstream out;
    ScenarioRunner runner(replay, out);
    EXPECT_EQ(runner.RunText(script, "recorded.scenario"), ScenarioRunner::kPassed) << out.str() << script;
    const auto expected = runtime().prefs().Entries(), replayed = replay.prefs().Entries();
    // The loop indexes both lists by position, so it must not run when their sizes differ.
    ASSERT_EQ(replayed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(replayed[i].key, expected[i].key);
        EXPECT_EQ(replayed[i].i, expected[i].i) << expected[i].key;
        // Floats are compared exactly, so the script has to carry frame times and axis values
        // without losing precision.
        EXPECT_EQ(replayed[i].f, expected[i].f) << expected[i].key;
    }
    // The script checks itself: a replay that ends elsewhere fails.
    Runtime other(RuntimeOptions{});
    other.AddSceneToBuild("Tally", BuildTallyScene);
    std::ostringstream otherOut;
    ScenarioRunner otherRunner(other, otherOut);
    // Cuts out everything from the Space press up to the "# where" mark and keeps what follows it.
    // The input is gone but the recorded outcome is still demanded, so the run has to fail.
    const std::string cut = script.substr(0, script.find("key down Space")) + script.substr(script.find("# where"));
    EXPECT_EQ(otherRunner.RunText(cut, "cut.scenario"), ScenarioRunner::kFailed);
}

TEST_F(RecordingTest, RealTimeFramesOfAnyLengthRecordAReplayableScript) {
    runtime().AddSceneToBuild("Tally", BuildTallyScene);
    ScenarioRecorder recorder(runtime());
    ASSERT_TRUE(recorder.Start(runtime().SceneIndex("Tally")));
    // Frames as a clock measures them: the first after a load lasts microseconds (or
    // nothing), a stall lasts long.
    for (const float measured : {27e-6f, 42e-6f, 0.0f, 1e-4f, 0.016f, 3.0f}) {
        // The adjusted time, not the measured one, goes to both the step and the recorder. Were
        // the two given different values, the replay would end at another time.
        const float seconds = ScenarioRunner::PlayableFrameTime(measured, 0.1f);
        frontEnd().PumpEvents();
        runtime().Step(seconds);
        recorder.Frame(seconds);
    }
    const std::string script = recorder.Script();
    Runtime replay(RuntimeOptions{});
    replay.AddSceneToBuild("Tally", BuildTallyScene);
    std::ostringstream out;
    ScenarioRunner runner(replay, out);
    EXPECT_EQ(runner.RunText(script, "recorded.scenario"), ScenarioRunner::kPassed) << out.str() << script;
    // Time depends on every frame length, so exact equality shows that none was lost or rounded on
    // its way through the script.
    EXPECT_EQ(replay.prefs().GetFloat("Time"), runtime().prefs().GetFloat("Time"));
}

}  // namespace
}  // namespace engine::test
