#pragma once
// Picking up, carrying, dropping and throwing objects marked `Grab`: "Action_2" takes
// what the camera looks at within `range` and lets it go again, "Fire" throws it. While
// something is carried the weapon is put away and the object trails the view.

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_io/record_codec.h"

namespace Halberd {

class PlayerInventory;

class FPGrab {
public:
    float range = 0;        // reach of the grab ray
    float rangeObject = 0;  // distance ahead of the camera a carried object is held at
    float throwForce = 0;
    bool useIsKinematic = false;

    void Init(engine::Transform* camera, PlayerInventory* playerInventory);
    void Grabbing();

    engine::Ref<engine::Transform> camera;
    engine::Ref<PlayerInventory> playerInventory;
    engine::Ref<engine::GameObject> grabObject;
    engine::RaycastHit raycastHit;
    bool isGrab = false;

private:
    void Release(engine::Rigidbody* body);

    engine::Ref<engine::Rigidbody> grabBody_;
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::FPGrab> {
    static constexpr auto fields = std::make_tuple(RecordField{"range", &Halberd::FPGrab::range},
                                                   RecordField{"rangeObject", &Halberd::FPGrab::rangeObject},
                                                   RecordField{"throwForce", &Halberd::FPGrab::throwForce},
                                                   RecordField{"useIsKinematic", &Halberd::FPGrab::useIsKinematic});
};
