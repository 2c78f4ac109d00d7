/*
 * Passes scripted keys, axes, pointer moves and touches straight on to the queues of the
 * DeviceInput given at construction, holding only a reference, so that object must outlive the
 * feeder.
 */
#include "platform/devices/scripted_feeder.h"

#include "platform/devices/device_input.h"

namespace engine {

void ScriptedFeeder::KeyDown(KeyCode code) { controls_.QueueKey(code, true); }

void ScriptedFeeder::KeyUp(KeyCode code) { controls_.QueueKey(code, false); }

void ScriptedFeeder::Tap(KeyCode code) {
    // Press goes in before release, so the queue holds them in that order.
    controls_.QueueKey(code, true);
    controls_.QueueKey(code, false);
}

void ScriptedFeeder::Axis(std::string_view rawName, float value) { controls_.QueueAxis(rawName, value, value); }

void ScriptedFeeder::Axis(std::string_view rawName, float raw, float smoothed) {
    controls_.QueueAxis(rawName, raw, smoothed);
}

void ScriptedFeeder::Pointer(Vector2 position) { controls_.QueuePointer(position); }

void ScriptedFeeder::Touch(const engine::Touch& touch) { controls_.QueueTouch(touch); }

}  // namespace engine
