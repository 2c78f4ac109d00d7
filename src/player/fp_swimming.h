#pragma once
// Swimming: touching a water entry surface with the camera puts the rig in the water;
// there "Jump" rises, a full push of "Vertical" swims along the camera's view, and the
// swim sound repeats. Leaving the water volume's trigger ends it (the controller does that).

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/physics/character_controller.h"
#include "platform/scene_io/record_codec.h"
#include "player/water_state.h"

namespace engine {
class Transform;
}

namespace Halberd {

class FPSwimming {
public:
    float speed = 0;
    float playSoundSpeed = 0;  // seconds between swim sounds (counted down)
    std::shared_ptr<engine::AudioClip> inWaterSound;
    std::shared_ptr<engine::AudioClip> outWaterSound;
    std::shared_ptr<engine::AudioClip> landWaterSound;
    float waterGravity = 0;  // kept with the settings; swimming has no gravity

    void Init(engine::Transform* camera, engine::CharacterController* controller, engine::AudioSource* source);
    void Swimming();

    WaterState waterState = WaterState::Out;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Transform> playerCamera;
    engine::Ref<engine::AudioSource> audioSource;
    float wasplaySoundSpeed = 0;
    bool isSwim = false;

private:
    void SwimSound(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::FPSwimming> {
    static constexpr auto fields = std::make_tuple(RecordField{"speed", &Halberd::FPSwimming::speed},
                                                   RecordField{"playSoundSpeed", &Halberd::FPSwimming::playSoundSpeed},
                                                   RecordField{"inWaterSound", &Halberd::FPSwimming::inWaterSound},
                                                   RecordField{"outWaterSound", &Halberd::FPSwimming::outWaterSound},
                                                   RecordField{"landWaterSound", &Halberd::FPSwimming::landWaterSound},
                                                   RecordField{"waterGravity", &Halberd::FPSwimming::waterGravity});
};
