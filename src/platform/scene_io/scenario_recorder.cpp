/*
 * Builds a replay script as text while the game runs. Start loads the scene and writes the opening
 * commands; Frame, called after each step, compares the device state with what was last written
 * and adds just the differences. Frames without changes are counted and written together as one
 * `frames N` line. Script and Write can be called at any point, since they add the waiting frames
 * and the final store values to a copy.
 */
#include "platform/scene_io/scenario_recorder.h"

#include <cstdio>
#include <fstream>

#include "platform/core/runtime.h"
#include "platform/devices/device_input.h"
#include "platform/scene_io/json.h"
#include "platform/store/prefs_store.h"

namespace engine {

namespace {

// Nine significant digits bring a float back exactly.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "canceled";
}

// Joysticks and their axes count from zero: if a joystick had 10 axes, index 23 would be
// joy_2_axis_3.
std::string AxisName(int index) {
    if (index >= kRawMouseAxisBase) return "mouse_axis_" + std::to_string(index - kRawMouseAxisBase);
    return "joy_" + std::to_string(index / kRawAxesPerJoystick) + "_axis_" +
           std::to_string(index % kRawAxesPerJoystick);
}

}  // namespace

bool ScenarioRecorder::Start(int sceneIndex) {
    if (sceneIndex < 0 || sceneIndex >= runtime_.sceneCount() || !runtime_.LoadScene(sceneIndex)) return false;
    // This frame is left out of the frame counts because the replay's `scene` command runs it
    // itself.
    runtime_.Step(kStartFrame);
    text_ = "# Recorded play: replay with cryptshot --headless --script FILE (same --seed and --content-dir).\n";
    // `dt` is written ahead of `scene` so the replay's loading frame has the same length.
    dt_ = kStartFrame;
    text_ += "dt " + Number(dt_) + "\n";
    scene_ = runtime_.SceneName(sceneIndex);
    text_ += "scene " + scene_ + "\n";
    // LoadScene was just the request; this confirms the scene arrived at the end of the frame.
    return runtime_.activeSceneIndex() == sceneIndex;
}

void ScenarioRecorder::Flush() {
    if (pendingFrames_ == 0) return;
    text_ += "frames " + std::to_string(pendingFrames_) + "\n";
    pendingFrames_ = 0;
}

void ScenarioRecorder::Frame(float realSeconds) {
    const DeviceInput& touch = runtime_.devices();
    // Collected apart from text_, because earlier frames may have to be written before these
    // lines.
    std::string changes;
    for (KeyCode code : AllKeyCodes()) {
        if (code == KeyCode::None) continue;
        if (touch.DeviceKeyDown(code)) changes += "key down " + std::string(KeyCodeName(code)) + "\n";
        if (touch.DeviceKeyUp(code)) changes += "key up " + std::string(KeyCodeName(code)) + "\n";
    }
    // Built once and shared by all recorders; the position in this table is also the index into
    // axes_.
    static const auto names = [] {
        std::array<std::string, kRawAxisCount> all;
        for (int i = 0; i < kRawAxisCount; ++i) all[static_cast<std::size_t>(i)] = AxisName(i);
        return all;
    }();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const float v = touch.DeviceAxisRaw(names[i]);
        // axes_ starts at zero, so an axis gets its first line when it leaves zero.
        if (v == axes_[i]) continue;
        axes_[i] = v;
        changes += "axis " + names[i] + " " + Number(v) + "\n";
    }
    if (touch.mousePosition() != pointer_) {
        pointer_ = touch.mousePosition();
        changes += "pointer " + Number(pointer_.x) + " " + Number(pointer_.y) + "\n";
    }
    for (int i = 0; i < touch.touchCount(); ++i) {
        const Touch& t = touch.GetTouch(i);
        if (t.phase == TouchPhase::Stationary) continue;
        changes += "touch " + std::to_string(t.fingerId) + " " + PhaseName(t.phase) + " " + Number(t.position.x) + " " +
                   Number(t.position.y) + " " + Number(t.deltaPosition.x) + " " + Number(t.deltaPosition.y) + "\n";
    }
    const bool newDt = realSeconds != dt_;
    // Waiting frames ran with the old input and frame time, so they go out first. After three
    // quiet frames, a key press gives `frames 3`, then the key line, and the new frame starts the
    // next count.
    if (!changes.empty() || newDt) Flush();
    if (newDt) {
        dt_ = realSeconds;
        text_ += "dt " + Number(realSeconds) + "\n";
    }
    text_ += changes;
    ++pendingFrames_;
    ++frames_;
    if (runtime_.activeSceneName() != scene_) {
        // Flushed here so the comment stands after the frame that brought the new scene.
        Flush();
        scene_ = runtime_.activeSceneName();
        text_ += "# scene " + scene_ + " loaded\n";
    }
}

std::string ScenarioRecorder::Script() const {
    std::string script = text_;
    // Adds the waiting frames without clearing the count, so recording can go on afterwards.
    if (pendingFrames_) script += "frames " + std::to_string(pendingFrames_) + "\n";
    script += "# where the recording ended\n";
    for (const auto& e : runtime_.prefs().Entries()) {
        script += "expect prefs " + e.key + " == ";
        switch (e.kind) {
            case PrefsStore::Kind::Int: script += std::to_string(e.i); break;
            // A float of 2 is written as "2", yet `expect prefs` still reads it as a float because
            // the stored kind chooses the getter.
            case PrefsStore::Kind::Float: script += Number(e.f); break;
            // dump() quotes and escapes the text, so spaces and line breaks in it do not split the
            // line.
            case PrefsStore::Kind::String: script += Json(e.s).dump(); break;
        }
        script += "\n";
    }
    return script;
}

bool ScenarioRecorder::Write(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << Script();
    // Tested again so that a failed open and a failed write share one error message.
    if (!out) {
        error = "could not write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
