#pragma once
// A particle effect (muzzle flash, sparks, bone chips, a bullet hole, a torch's flame).
// Effects are templates that carry one with playOnAwake, so instantiating the template
// plays it.
//
// A non-looping system plays for `duration` game seconds; a looping one until stopped.
// Its state is read off the game clock, so every step of a frame sees the same answer
// whatever the order of the components. Disabling it or hiding its object stops it.
//
// What it looks like is data, drawn by the windowed front end from textures made in
// code (soft discs): `look` picks how its `count` particles move and blend, `size` is
// one particle's width in metres, `speed` how fast they leave (metres a second, spread
// around the object's forward by `spread`: 0 a narrow cone, 1 every way), `gravity`
// how fast they fall, `color` their tint (alpha: how strong).
//
//   {"type": "ParticleSystem", "duration": 0.5, "loop": false, "look": "Sparks",
//    "count": 10, "size": 0.02, "speed": 3, "gravity": 9, "color": [1, 0.7, 0.3, 1]}

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace engine {

class TypeRegistry;

enum class ParticleLook {
    Sparks,  // hot streaks that fly out, fall and fade (added to what is behind)
    Flash,   // one soft glow that swells and fades at once (a muzzle flash; added)
    Chips,   // small solid bits that tumble and fall (bone, stone, brass; blended)
    Dust,    // soft puffs that drift up and thin out (blended)
    Mark,    // one dark disc flat on the surface the object faces from, fading out late (a hole)
    Flame,   // a looping lick of soft glows rising from the object (a torch; added)
};

class ParticleSystem final : public Component {
public:
    float duration = 5;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;
    ParticleLook look = ParticleLook::Sparks;
    int count = 12;
    float size = 0.04f;
    float speed = 2.5f;
    float spread = 1;
    float gravity = 6;
    Color color{1.0f, 0.7f, 0.3f, 1};

    bool isPlaying() const;
    // Plays started since the system was made.
    int plays() const { return plays_; }
    // Seconds into the current cycle; 0 when not playing.
    float cycleTime() const;

    // Starts the effect; one that is playing already carries on.
    void Play();
    void Stop();

    static void Register(TypeRegistry& registry);

private:
    void OnEnable() override;
    void OnDisable() override;
    double Elapsed() const;

    bool started_ = false;  // Play ran and neither Stop nor the end of the cycle came since
    double startedAt_ = 0;  // game clock at the start
    int plays_ = 0;
};

}  // namespace engine
