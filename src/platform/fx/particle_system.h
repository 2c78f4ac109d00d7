#pragma once
// A particle effect (muzzle flash, blood, dust). Effects are templates that carry one
// with playOnAwake, so instantiating the template plays it.
//
// A non-looping system plays for `duration` game seconds; a looping one until stopped.
// Its state is read off the game clock, so every step of a frame sees the same answer
// whatever the order of the components. Disabling it or hiding its object stops it.

#include "platform/core/component.h"

namespace engine {

class TypeRegistry;

class ParticleSystem final : public Component {
public:
    float duration = 5;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;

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
