#pragma once
// A sphere of `radius` around `center`. Under a non-uniform scale it takes the largest
// of the three scale factors.

#include "platform/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);  // at least 0

    Shape shape() const override;

    static void Register(TypeRegistry& registry);

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
