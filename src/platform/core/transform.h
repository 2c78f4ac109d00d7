/*
 * Holds an object's position, rotation and scale relative to its parent, and answers world-space
 * questions from them. The local setters write the fields directly; world values are handed back
 * by value and have no field of their own. The direction helpers and world Euler calls all go
 * through rotation() or SetRotation, so those two carry the rules for the rest.
 */
#pragma once
// Transform: where an object is, its parent and children. Every object has exactly one.
// Left-handed, Y up, Z forward; Euler angles in degrees applied Z, then X, then Y.

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    // --- local ------------------------------------------------------------------------
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    // Worked out from the quaternion, so a triple that was set may read back as a different one
    // for the same orientation.
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    // Normalized on the way in, so a quaternion of length 2 is kept at length 1 and small errors
    // from repeated products do not build up.
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q.normalized(); }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    void SetLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::Euler(e); }

    // --- world ------------------------------------------------------------------------
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Applies rotation only, so position and scale have no effect and a direction of length 2
    // stays 2 long.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // --- hierarchy ------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    // Keeps the world placement unless told otherwise. A parent in another scene moves
    // the object into that scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // This is the live list, so a loop that reparents children as it goes should walk a copy.
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names ("Arm/Hand"); hidden children count.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& parent) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Passes an index far past a real child count (1073741824) and relies on SetSiblingIndex to
    // settle it at the last place.
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void DetachChildren();

    bool isTransform() const override { return true; }

private:
    friend class GameObject;
    friend class Runtime;

    Vector3 localPosition_;
    Quaternion localRotation_;
    // One is the neutral scale; zero would collapse the object and its children to a point.
    Vector3 localScale_ = Vector3::one();
    // parent_ and children_ describe the same link from both ends, so change them together.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
