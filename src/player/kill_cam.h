#pragma once
// The death presentation: the first-person view and body give way to a ragdoll of the
// player model watched by a separate camera, which drifts away from what is around it
// and turns to `lookAt`. Played every frame while the player is dead; Reset brings the
// first-person view back.

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/character_controller.h"
#include "platform/scene_io/record_codec.h"

namespace Halberd {

class KillCam {
public:
    virtual ~KillCam() = default;

    engine::Ref<engine::Transform> killCamera;  // its object hidden while alive
    float radius = 0;                           // reach of the obstacle search
    float minDistance = 0;                      // obstacles nearer than this are ignored
    engine::Ref<engine::GameObject> playerModel;
    engine::Ref<engine::GameObject> _FPSBody;
    engine::Ref<engine::Transform> lookAt;

    virtual void Init(engine::Transform* _FPSCamera, engine::CharacterController* controller);
    virtual void Play();
    virtual void Reset();
    virtual void DisableInterferingComponents();
    virtual void EnableRequiredComponents();
    // The kinematic switch of every rigid body of the shown player model.
    void SetKinematic(bool active);

    engine::Transform* Camera() const { return killCamera.get(); }
    float Radius() const { return radius; }
    engine::GameObject* PlayerModel() const { return playerModel.get(); }

    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Transform> playerCamera;

private:
    std::vector<engine::Rigidbody*> bodies_;  // kept, so a death's frames allocate nothing
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::KillCam> {
    static constexpr auto fields = std::make_tuple(
        RecordField{"killCamera", &Halberd::KillCam::killCamera}, RecordField{"radius", &Halberd::KillCam::radius},
        RecordField{"minDistance", &Halberd::KillCam::minDistance},
        RecordField{"playerModel", &Halberd::KillCam::playerModel},
        RecordField{"_FPSBody", &Halberd::KillCam::_FPSBody}, RecordField{"lookAt", &Halberd::KillCam::lookAt});
};
