/*
 * Runs short text scripts against a live runtime and checks the returned status, the printed
 * output and the state left behind. A script is parsed as a whole before its first line runs, so
 * an unparsable one changes nothing, while a failed one has already acted on the runtime. Run
 * makes a new runner for each script, but the runners share the fixture's runtime and prefs.
 * Objects made by one script are therefore still there for the next one in the same test, and the
 * order of the scripts matters.
 */
#include <sstream>

#include "platform/scene_io/scenario_runner.h"
#include "probe.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

class ScenarioRunnerTest : public RuntimeFixture {
protected:
    // Scripts name Probe and its fields as text, and unknown names are parse errors, so the types
    // must be registered before any script is parsed.
    void SetUp() override { RegisterProbeTypes(); }
    // Holds what the latest Run printed, and is replaced by the next one.
    std::string output;
    // The second argument of RunText is only a label: no such file is read, but messages begin
    // with it, as in "test.scenario:4:".
    int Run(const std::string& script) {
        std::ostringstream out;
        ScenarioRunner runner(runtime(), out);
        const int status = runner.RunText(script, "test.scenario");
        output = out.str();
        return status;
    }
};

TEST_F(ScenarioRunnerTest, DrivesObjectsFieldsOperationsTimeAndTheStore) {
    // In a raw string \t stays a backslash and a t, so the runner itself receives the escape. The
    // two vector comparisons differ in strictness: ~= accepts 1.00001 for 1.
    const int status = Run(R"(
# a comment line
object Canvas
object Canvas/Panel tag Lock layer 5 at 1 2 3 inactive
add Canvas/Panel Probe
set Canvas/Panel Probe.label "two words\tand a tab"
set Canvas/Panel Probe.offset [1, 2, 3]
set Canvas/Panel Probe.mood Angry
expect Canvas/Panel Probe.label == "two words\tand a tab"
expect Canvas/Panel Probe.mood == Angry
expect Canvas/Panel Probe.offset ~= [1.00001, 2, 3]
expect Canvas/Panel Transform.position == [1, 2, 3]
expect active Canvas/Panel false
active Canvas/Panel true
expect @tag:Lock Probe.fired == 0
call @tag:Lock Probe.Add 4
expect call Canvas/Panel Probe.Sum 2 3 == 5
expect call static Probe.Twice 4 == 8
set static Probe.shared 9
expect static Probe.shared == 9
expect Canvas/Panel Probe.IsAlive == true
expect Canvas/Panel Probe.count >= 4
expect Canvas/Panel Probe.label contains words
prefs set Coins int 1400
prefs set Name string hello
expect prefs Coins == 1400
expect prefs Missing == 0
expect prefs Name == hello
dt 0.1
timescale 0.5
seconds 1
expect timescale == 0.5
template Copy Canvas/Panel
spawn Copy Spawned at 0 0 5
expect exists Spawned
destroy Spawned
frames 1
expect missing Spawned
)");
    EXPECT_EQ(status, ScenarioRunner::kPassed) << output;
    // One second at dt 0.1 is 10 frames, and "frames 1" adds the eleventh. The time scale does not
    // change how many frames "seconds" runs; counted in scaled time it would have been 20.
    EXPECT_EQ(runtime().time().frameCount(), 11);
    // 11 frames of 0.1 s at a time scale of 0.5 make 0.55 s of game time.
    EXPECT_NEAR(runtime().time().time(), 0.55f, 1e-5);
}

TEST_F(ScenarioRunnerTest, FailingExpectationGivesFileLineAndActualValue) {
    const int status =
        Run("object A\nadd A Probe\nset A Probe.count 3\nexpect A Probe.count == 4\nexpect A Probe.count == 3\n");
    EXPECT_EQ(status, ScenarioRunner::kFailed);
    EXPECT_NE(output.find("test.scenario:4: expectation failed: expect A Probe.count == 4"), std::string::npos)
        << output;
    EXPECT_NE(output.find("actual: 3"), std::string::npos) << output;
}

TEST_F(ScenarioRunnerTest, UnparsableScriptsRunNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"object A\nfly A\n", "test.scenario:2: cannot parse: unknown command \"fly\""},
        {"set A Probe.nothing 1\n", "Probe has no field \"nothing\""},
        {"set A Nope.count 1\n", "no registered type is called \"Nope\""},
        {"expect A Probe.count === 1\n", "is not one of"},
        {"set A Probe.label \"open\n", "no closing quote"},
        {"set A Probe.offset [1, 2\n", "not closed"},
        {"key down Spacebar\n", "is not a key name"},
        {"frames -1\n", "whole number"},
        {"set A Probe.IsAlive true\n", "read-only"},
        {"call A Probe.Add\n", "taking 0 arguments"},
    };
    for (const auto& [script, message] : cases) {
        SCOPED_TRACE(script);
        EXPECT_EQ(Run(script), ScenarioRunner::kUnparsable);
        EXPECT_NE(output.find(message), std::string::npos) << output;
        EXPECT_EQ(runtime().Find("A"), nullptr) << "nothing ran";
    }
}

TEST_F(ScenarioRunnerTest, ExpectReadsAComponentsEnabledFlagAndOneComponentOfAVector) {
    EXPECT_EQ(Run(R"(
object A at 4 5 6
add A Probe
set A Probe.offset [1, 2, 3]
expect A Probe.enabled == true
expect A Probe.offset.x == 1
expect A Probe.offset.z ~= 3.00001
expect A Transform.position.y == 5
)"),
              ScenarioRunner::kPassed)
        << output;
    // A from the first script still exists here. The flag is changed from C++, so the next scripts
    // must read the component's present state.
    runtime().Find("A")->GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(Run("expect A Probe.enabled == false\n"), ScenarioRunner::kPassed) << output;
    EXPECT_EQ(Run("expect A Probe.enabled == true\n"), ScenarioRunner::kFailed);
    EXPECT_NE(output.find("actual: false"), std::string::npos) << output;

    // These scripts parse and fail only when run: w is a valid component letter, but offset has
    // just x, y and z. The order counts, since the last script creates B and the one before it
    // needs B to be absent.
    const std::pair<const char*, const char*> failing[] = {
        {"expect A Probe.offset.y == 3\n", "actual: 2"},
        {"expect A Probe.label.x == 1\n", "Probe.label has no component x"},
        {"expect A Probe.offset.w == 1\n", "Probe.offset has no component w"},
        {"expect B Probe.enabled == true\n", "no object \"B\""},
        {"object B\nexpect B Probe.enabled == true\n", "\"B\" has no Probe"},
    };
    for (const auto& [script, message] : failing) {
        SCOPED_TRACE(script);
        EXPECT_EQ(Run(script), ScenarioRunner::kFailed);
        EXPECT_NE(output.find(message), std::string::npos) << output;
    }
    // Here the parser can already tell: q names no vector component at all, and an unknown field
    // stays unknown with a component after it.
    const std::pair<const char*, const char*> unparsable[] = {
        {"expect A Probe.offset.q == 1\n", "\"q\" is not a component of a vector"},
        {"expect A Probe.nothing.x == 1\n", "Probe has no field \"nothing\""},
    };
    for (const auto& [script, message] : unparsable) {
        SCOPED_TRACE(script);
        EXPECT_EQ(Run(script), ScenarioRunner::kUnparsable);
        EXPECT_NE(output.find(message), std::string::npos) << output;
    }
}

TEST_F(ScenarioRunnerTest, NumbersOutOfRangeAreParseErrorsWithTheLine) {
    // 100000 open brackets are far beyond the 256 levels allowed. Without a limit, a parser that
    // recurses once per bracket could run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Several numbers would look harmless if they were cut to 32 bits: 4294967297 is 2^32 + 1 and
    // would become layer, scene or value 1. Others lie just past a limit, such as 10000001 frames
    // or -2147483649, one below the smallest int.
    const std::pair<std::string, const char*> cases[] = {
        {"object A\nseconds 1e30\n", "test.scenario:2: cannot parse: seconds must be from 0 to 100000"},
        {"object A\nseconds 1e9\n", "test.scenario:2: cannot parse: seconds must be from 0 to 100000"},
        {"object A\nseconds -1\n", "seconds must be from 0 to 100000"},
        {"object A\ndt 1e-30\nseconds 1\n", "test.scenario:2: cannot parse: dt must be from 0.0001 to 10 seconds"},
        {"object A\ndt 1e-30\n", "dt must be from 0.0001 to 10"},
        {"object A\nframes 10000001\n", "frames must be at most 10000000"},
        {"object A\nframes 18446744073709551615\n", "frames must be at most 10000000"},
        {"object A\nprefs set K int 4294967297\n", "test.scenario:2: cannot parse: an int value must be from"},
        {"object A\nprefs set K int -2147483649\n", "an int value must be from"},
        {"object A\nprefs set K float 1e39\n", "the value is out of range"},
        {"object A\naxis mouse_axis_0 1e300\n", "the axis value is out of range"},
        {"object A\nobject B layer 4294967297\n", "layer must be a layer name or a number 0 to 31"},
        {"object A\nscene 4294967297\n", "a scene index must be a whole number an int holds"},
        {"object A\nset A Probe.offset " + deep + "\n",
         "test.scenario:2: cannot parse: a value is nested deeper than 256"},
    };
    for (const auto& [script, message] : cases) {
        // One script holds 200000 brackets, so traces and messages are cut short.
        SCOPED_TRACE(script.substr(0, 60));
        EXPECT_EQ(Run(script), ScenarioRunner::kUnparsable);
        EXPECT_NE(output.find(message), std::string::npos) << output.substr(0, 300);
        EXPECT_EQ(runtime().Find("A"), nullptr) << "nothing ran";
        EXPECT_FALSE(prefs().HasKey("K"));
    }
    // The limits themselves are fine.
    EXPECT_EQ(Run("prefs set K int 2147483647\ndt 0.0001\nframes 0\nseconds 0\n"), ScenarioRunner::kPassed) << output;
    EXPECT_EQ(prefs().GetInt("K"), 2147483647);
}

TEST_F(ScenarioRunnerTest, LogExpectationsLookSinceThePreviousOne) {
    const int status = Run(R"(
object A
add A Probe
call A Probe.Add 1
expect nolog error "boom"
expect log error "boom"
)");
    EXPECT_EQ(status, ScenarioRunner::kFailed);
    EXPECT_NE(output.find(":6: expectation failed"), std::string::npos) << output;
}

TEST_F(ScenarioRunnerTest, KeysAndAxesReachTheTouchLayerInTheNextFrame) {
    EXPECT_EQ(Run("key down Space\naxis mouse_axis_0 0.5\n"), ScenarioRunner::kPassed) << output;
    // The script has no line that runs a frame, so the key press is still waiting. The Step below
    // delivers it together with the axis value.
    EXPECT_FALSE(runtime().devices().GetKey(KeyCode::Space));
    Step();
    EXPECT_TRUE(runtime().devices().GetKeyDown(KeyCode::Space));
    EXPECT_FLOAT_EQ(runtime().devices().GetAxisRaw("mouse_axis_0"), 0.5f);
}

}  // namespace
}  // namespace engine::test
