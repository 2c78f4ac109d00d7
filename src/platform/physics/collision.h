#pragma once
// What a contact callback receives: the other side of a touching pair, where the two
// touch and how fast they met. Seen from the side that receives it: `collider` and
// `rigidbody` are the other side's, normals point from the other side towards us.

#include <array>
#include <span>

#include "platform/math/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;   // on the other side's surface
    Vector3 normal;  // the other side's surface normal, pointing at us
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;  // negative while the two overlap
};

struct Collision {
    static constexpr int kMaxContacts = 8;

    Collider* collider = nullptr;      // the other side's collider
    Rigidbody* rigidbody = nullptr;    // its rigid body; null for a static collider
    Transform* transform = nullptr;    // the rigid body's transform, else the collider's
    GameObject* gameObject = nullptr;  // the object of `transform`
    Vector3 relativeVelocity;          // the other side's velocity minus ours, as they met
    Vector3 impulse;                   // what the solver pushed us with at the contacts
    int contactCount = 0;              // 0 in an exit callback
    std::array<ContactPoint, kMaxContacts> contactBuffer{};

    const ContactPoint& GetContact(int index) const { return contactBuffer[static_cast<std::size_t>(index)]; }
    std::span<const ContactPoint> contacts() const {
        return {contactBuffer.data(), static_cast<std::size_t>(contactCount)};
    }
};

}  // namespace engine
