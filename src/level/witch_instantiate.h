#pragma once
// A spawn point that places the level's witch when the level starts.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/fx/particle_system.h"

namespace engine {
class TypeRegistry;
}

class WitchInstantiate : public engine::Component {
public:
    engine::Ref<engine::GameObject> WitchInsta;  // the witch template
    engine::Ref<engine::ParticleSystem> raise;   // kept for the scenes that set it; unused

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);
};
