/*
 * Stores each placement relative to the parent and works out world values on demand by following
 * parent_, so moving a parent moves its subtree with nothing cached to update. Setters that take
 * world values convert them into the parent's space first. The same links form the object tree:
 * parent_, children_ and the scene's root list must agree. SetParent changes them together, then
 * has the runtime refresh the shown flags and run the component steps that follow from them.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace engine {

namespace {
// An axis scaled to 0 gives 0 instead of infinity or NaN: (4, 6, 5) over (2, 0, 1) is (2, 0, 5).
// What lay along that axis cannot be recovered.
Vector3 Divide(const Vector3& v, const Vector3& s) {
    auto safe = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
}  // namespace

// World placements are asked for all the time (bones, agents, colliders): walked in
// loops rather than by recursion, doing the very same arithmetic in the same order.

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Each level scales, then rotates, then moves, from this transform out to the root. With scale
    // 2, no rotation and position (3, 0, 0), a root takes (1, 0, 0) to (5, 0, 0).
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_)
        p = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, p);
    return p;
}

// Undoes TransformPoint from the root inwards: subtract the position, turn back, divide by the
// scale. For the same root 5 becomes 2 and then 1.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Divide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

// Leaves positions out, since an offset has no place: that root takes (1, 0, 0) to (2, 0, 0).
Vector3 Transform::TransformVector(const Vector3& v) const {
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

// An object's own rotation and scale do not move it, so the walk starts at the parent.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    // Composed from the root down: ((root * a) * b) * this.
    constexpr int kChain = 32;
    // Holds this transform first and its farthest ancestor last, so counting n down multiplies
    // from the root side.
    const Transform* chain[kChain];
    int n = 0;
    const Transform* t = this;
    for (; t && n < kChain; t = t->parent_) chain[n++] = t;
    // In a tree 40 levels deep the array takes the nearest 32, and the recursive call supplies the
    // product of the other 8.
    Quaternion r = t ? t->rotation() : chain[--n]->localRotation_;  // deeper than the chain: the rest first
    while (n > 0) r = r * chain[--n]->localRotation_;
    return r;
}

// Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale it is
// an approximation.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
// keeps rounding errors from building up over repeated turns.
void Transform::SetRotation(const Quaternion& world) {
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world).normalized();
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

// Multiplying on the right turns about the object's own axes; multiplying the world rotation on
// the left turns about the world's.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        localRotation_ = (localRotation_ * q).normalized();
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        localRotation_ = (localRotation_ * Quaternion::AngleAxis(angle, axis)).normalized();
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

// The offset from the point is turned and added back: half a turn about y around the origin takes
// (1, 0, 0) to (-1, 0, 0). The object turns by the same angle, so it keeps the same side to the
// point.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 forward = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (forward.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes the first child of each name and does not go back: with two children "A" of which the
// second has "B", "A/B" gives null. An empty path also gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// Counts a transform as a child of itself, which is how SetParent also refuses an object as its
// own parent.
bool Transform::IsChildOf(const Transform& parent) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &parent) return true;
    return false;
}

// Without a parent the place is counted among the scene's roots.
int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const auto& roots = gameObject().scene().rootObjects();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the removal: in a list of four, index 9 becomes 3 and puts the item last,
        // and a negative index puts it first.
        const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
    };
    if (parent_)
        move(parent_->children_, this);
    else
        move(gameObject().scene_->roots_, &gameObject());
}

// SetParent takes the child out of children_, which ends the loop. Going from the back means
// children A, B, C join the roots as C, B, A.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a loop
    GameObject& object = gameObject();
    // World values must be read before the links change, as they depend on the old parents.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    if (parent_)
        std::erase(parent_->children_, this);
    else
        std::erase(object.scene_->roots_, &object);

    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        Scene* newScene = parent_->gameObject().scene_;
        if (newScene != object.scene_) {
            // The whole subtree moves with it.
            struct Walk {
                static void Set(Transform& t, Scene* s) {
                    t.gameObject().scene_ = s;
                    for (Transform* c : t.children_) Set(*c, s);
                }
            };
            Walk::Set(*this, newScene);
        }
    } else {
        object.scene_->roots_.push_back(&object);
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 2 under a parent scaled by 4 becomes a local 0.5. When
        // worldPositionStays is false, the local values stay and the object jumps with its new
        // parent.
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale_ = Divide(worldScale, parentScale);
    }

    Runtime& runtime = object.runtime();
    // Flags first, then callbacks, which may move or destroy objects again; by now the links,
    // scene and placement are settled.
    runtime.RefreshHierarchyState(object);
    runtime.SyncSubtree(object);
}

}  // namespace engine
