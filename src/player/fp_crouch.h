#pragma once
// Crouching: while "Crouch" is held the capsule eases down to `crouchHeight` of its
// standing height, and the player object rises by half of each change so the feet
// stay where they stand.

#include "platform/core/ref.h"
#include "platform/physics/character_controller.h"
#include "platform/scene_io/record_codec.h"

namespace engine {
class Transform;
}

namespace Halberd {

class FPCrouch {
public:
    float speed = 0;         // walk speed while crouching
    float smooth = 0;        // rate of the height change
    float crouchHeight = 0;  // fraction of the standing height

    void Init(engine::Transform& player, engine::CharacterController* characterController);
    void UpdateCrouch();

    float Speed() const { return speed; }
    bool IsCrouch() const { return isCrouch; }
    float CrouchHeight() const { return crouchHeight; }
    float Smooth() const { return smooth; }

    engine::Ref<engine::Transform> player;
    engine::Ref<engine::CharacterController> characterController;
    float wasControllerHeight = 0;
    bool isCrouch = false;
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::FPCrouch> {
    static constexpr auto fields = std::make_tuple(RecordField{"speed", &Halberd::FPCrouch::speed},
                                                   RecordField{"smooth", &Halberd::FPCrouch::smooth},
                                                   RecordField{"crouchHeight", &Halberd::FPCrouch::crouchHeight});
};
