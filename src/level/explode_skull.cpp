/*
 * Does its work once, at start: it walks the direct children of its object, pushes those with a
 * rigid body outward and schedules each child for removal.
 */
#include "level/explode_skull.h"

#include "platform/core/runtime.h"
#include "platform/physics/physics.h"
#include "platform/scene_io/type_registry.h"

void ExplodeSkull::OnStart() {
    engine::GameObject& self = gameObject();
    const engine::Vector3 centre = transform().position();
    for (int i = 0, n = self.childCount(); i < n; ++i) {
        engine::GameObject* piece = self.child(i);
        // The strength is drawn anew for each piece: between 100 and 300, one may get 120 and the
        // next 280.
        if (auto* body = piece->GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(random().Range(MinForce, MaxForce), centre, Radius, 0, engine::ForceMode::Force);
        runtime().Destroy(piece, DestroyDelay);
    }
}

void ExplodeSkull::Register(engine::TypeRegistry& r) {
    r.Component<ExplodeSkull>("ExplodeSkull")
        .Field("MinForce", &ExplodeSkull::MinForce)
        .Field("MaxForce", &ExplodeSkull::MaxForce)
        .Field("Radius", &ExplodeSkull::Radius)
        .Field("DestroyDelay", &ExplodeSkull::DestroyDelay);
}
