#pragma once
// Settings of the one listener: the pause menu pauses every sound at once, the options
// set the master volume. Class-wide, like the listener they stand for.

namespace engine {

class TypeRegistry;

class AudioSettings {
public:
    // While paused, no source advances; plays started meanwhile wait at their start.
    static bool paused();
    static void SetPaused(bool paused);
    // 0..1, applied on top of every source's volume.
    static float masterVolume();
    static void SetMasterVolume(float volume);
    // Back to unpaused at full volume (a fresh process, a test's start).
    static void Reset();

    static void Register(TypeRegistry& registry);
};

}  // namespace engine
