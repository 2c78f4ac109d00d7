/*
 * Derives a particle effect's playing state from a stored start time instead of counting it down
 * each frame. Play stamps the game clock, and isPlaying and cycleTime compare that stamp with the
 * current time. Enabling lists the system in the runtime's ParticleRegistry, and disabling takes
 * it out.
 */
#include "platform/fx/particle_system.h"

#include <cmath>

#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/fx/particle_registry.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {
// Frame times summed in floating point land a hair either side of the end.
constexpr double kEndTolerance = 1e-6;
}  // namespace

double ParticleSystem::Elapsed() const {
    if (!started_ || !attached()) return 0;
    return time().timeAsDouble() - startedAt_;
}

bool ParticleSystem::isPlaying() const {
    if (!started_ || !attached()) return false;
    // With duration 5, an elapsed time of 4.9999995 already counts as finished.
    return loop || Elapsed() + kEndTolerance < duration;
}

float ParticleSystem::cycleTime() const {
    if (!isPlaying()) return 0;
    const double elapsed = Elapsed();
    // A loop of 5 seconds at 12 elapsed gives 2; a zero duration skips fmod, which would return
    // NaN.
    return static_cast<float>(loop && duration > 0 ? std::fmod(elapsed, static_cast<double>(duration)) : elapsed);
}

void ParticleSystem::Play() {
    // Reaching the end leaves started_ set, so this asks isPlaying instead: a finished one-shot
    // can start again and adds to plays_.
    if (!attached() || isPlaying()) return;
    started_ = true;
    startedAt_ = time().timeAsDouble();
    ++plays_;
}

void ParticleSystem::Stop() { started_ = false; }

void ParticleSystem::OnEnable() {
    ParticleRegistry::Of(runtime()).systems().Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Clears started_, or re-enabling with playOnAwake off would resume from the old start time.
    Stop();
    ParticleRegistry::Of(runtime()).systems().Remove(*this);
}

void ParticleSystem::Register(TypeRegistry& r) {
    r.Enum<ParticleLook>("ParticleLook", {{"Sparks", ParticleLook::Sparks},
                                          {"Flash", ParticleLook::Flash},
                                          {"Chips", ParticleLook::Chips},
                                          {"Dust", ParticleLook::Dust},
                                          {"Mark", ParticleLook::Mark},
                                          {"Flame", ParticleLook::Flame}});
    // The registered name "time" reads cycleTime, not the game clock.
    r.Component<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("look", &ParticleSystem::look)
        .Field("count", &ParticleSystem::count)
        .Field("size", &ParticleSystem::size)
        .Field("speed", &ParticleSystem::speed)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("color", &ParticleSystem::color)
        .ReadOnly("isPlaying", &ParticleSystem::isPlaying)
        .ReadOnly("plays", &ParticleSystem::plays)
        .ReadOnly("time", &ParticleSystem::cycleTime)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop);
}

}  // namespace engine
