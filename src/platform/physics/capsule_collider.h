#pragma once
// A capsule around `center`, lying along one of the object's axes (`direction` 0 x,
// 1 y, 2 z), `height` from end to end (never less than two radii). The scale along the
// axis stretches the height; the larger of the other two scales the radius.

#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);  // at least 0
    float height() const { return height_; }
    void SetHeight(float height);  // at least 0
    int direction() const { return direction_; }
    void SetDirection(int direction);  // 0, 1 or 2; anything else is refused

    Shape shape() const override;

    static void Register(TypeRegistry& registry);

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace engine
