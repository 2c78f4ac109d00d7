#pragma once
// The runtime's enabled particle systems on shown objects, in creation order: what
// the renderer walks each frame instead of searching the scene for effects.

#include "platform/core/enabled_list.h"
#include "platform/core/service.h"

namespace engine {

class ParticleSystem;
class Runtime;

class ParticleRegistry final : public Service {
public:
    static ParticleRegistry& Of(Runtime& runtime);

    EnabledList<ParticleSystem>& systems() { return systems_; }
    const EnabledList<ParticleSystem>& systems() const { return systems_; }

private:
    EnabledList<ParticleSystem> systems_;
};

}  // namespace engine
