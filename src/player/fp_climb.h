#pragma once
// Ladders: while the rig stands in a ladder's trigger, "Vertical" climbs along
// `climbDirection` (down when the player looks down past `downThreshold`), the movement
// axes also move it about, the rungs sound, and "Jump" lets go.

#include <string_view>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/physics/character_controller.h"
#include "platform/scene_io/record_codec.h"
#include "player/footstep_surface.h"

namespace engine {
class Transform;
}

namespace Halberd {

class FPClimb {
public:
    float speed = 0;
    float playSoundCycle = 0;  // seconds between rung sounds (counted down)
    float playTime = 0;        // game time before which the rungs stay silent
    bool useWeapon = false;    // a weapon may stay out on the ladder
    std::vector<FootstepSurface> surfaceList;
    float downThreshold = 0;  // vertical part of the view below which climbing goes down

    void Init(engine::Transform& player, engine::Transform* camera, engine::CharacterController* controller,
              engine::AudioSource* source);
    void Climbing(std::string_view surfaceName);

    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::Transform> camera;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::AudioSource> audioSource;
    float cameraRotation = 0;
    float wasPlaySoundCycle = 0;
    bool onLadder = false;
    bool useLadder = true;
    engine::Vector3 climbDirection = engine::Vector3::up();
    engine::Vector3 lateralMove;
    engine::Vector3 ladderMovement;
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::FPClimb> {
    static constexpr auto fields = std::make_tuple(RecordField{"speed", &Halberd::FPClimb::speed},
                                                   RecordField{"playSoundCycle", &Halberd::FPClimb::playSoundCycle},
                                                   RecordField{"playTime", &Halberd::FPClimb::playTime},
                                                   RecordField{"useWeapon", &Halberd::FPClimb::useWeapon},
                                                   RecordField{"surfaceList", &Halberd::FPClimb::surfaceList},
                                                   RecordField{"downThreshold", &Halberd::FPClimb::downThreshold});
};
