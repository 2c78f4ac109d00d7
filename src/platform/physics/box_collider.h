#pragma once
// A box: `size` edge lengths around `center`, both in the object's own space.

#include "platform/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);  // negative edges count as their length

    Shape shape() const override;

    static void Register(TypeRegistry& registry);

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
