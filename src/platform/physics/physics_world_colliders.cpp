/*
 * Turns colliders into Bullet shapes and puts them in the world, either as part of a rigid body or
 * as a collision object of their own, then keeps them in step with later changes. Adding reads the
 * material, builds the shape and places it; a change resizes the shape in place where it can, and
 * otherwise takes the record out, rebuilds it and places it again. The record owns its shape and
 * object while Bullet and the bodies hold plain pointers to them, so it has to leave the world
 * before its shape is replaced.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/mesh.h"

namespace engine::detail {

namespace {

Vector3 Abs(const Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// Folds the transform's scale into the collider's sizes, so the convex shapes are built at their
// final size. Signs are dropped because a mirrored object is as large as a plain one. A mesh gets
// no sizes: BuildShape hands its scale to Bullet instead.
Dims Measure(const Collider::Shape& s, const Vector3& scale) {
    const Vector3 a = Abs(scale);
    Dims d;
    d.kind = s.kind;
    switch (s.kind) {
        case Collider::ShapeKind::Box:
            // Sizes are full widths and extents are halves: size (1, 1, 1) under scale (-2, 1, 1)
            // gives (1, 0.5, 0.5).
            d.halfExtents =
                btVector3(a.x * std::abs(s.size.x), a.y * std::abs(s.size.y), a.z * std::abs(s.size.z)) * 0.5f;
            break;
        // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale (1, 3,
        // 2) gives 1.5.
        case Collider::ShapeKind::Sphere: d.radius = s.radius * std::max({a.x, a.y, a.z}); break;
        case Collider::ShapeKind::Capsule: {
            // The direction is used as an index into the scale below, so it is forced into 0 to 2.
            d.axis = std::clamp(s.direction, 0, 2);
            const float along = a[d.axis];
            // The modulo picks the two other axes: for axis 1 they are 2 and 0.
            const float across = std::max(a[(d.axis + 1) % 3], a[(d.axis + 2) % 3]);
            d.radius = s.radius * across;
            // Half of the straight part only, without the caps: height 2 and radius 0.5 at scale 1
            // leave 1 - 0.5 = 0.5. A capsule shorter than its own caps stops at 0 and is a plain
            // sphere.
            d.halfHeight = std::max(0.0f, s.height * along * 0.5f - d.radius);
            break;
        }
        case Collider::ShapeKind::Controller:
            d.axis = 1;
            // A controller stays upright, so only the x and z scale can widen it.
            d.radius = s.radius * std::max(a.x, a.z);
            d.halfHeight = std::max(0.0f, s.height * a.y * 0.5f - d.radius);
            break;
        case Collider::ShapeKind::Mesh: break;
    }
    return d;
}

}  // namespace

// --- shapes ------------------------------------------------------------------------------

void BoxShape::Resize(const btVector3& halfExtents) {
    // Bullet rounds a box's edges by its margin; a thin box gets a thinner margin.
    const btScalar smallest = halfExtents[halfExtents.minAxis()];
    // A fifth of the thinnest half extent, capped at 0.04: a half extent of 0.05 gets 0.01, and
    // from 0.2 upwards the cap holds.
    const btScalar margin = std::min(btScalar(0.04), std::max(btScalar(0), smallest * btScalar(0.2)));
    // The qualified call sets the margin alone, past any override; the dimensions that depend on
    // it are written right after.
    btConvexInternalShape::setMargin(margin);
    // Bullet adds the margin back around the stored core, so the outer size is still halfExtents.
    m_implicitShapeDimensions = halfExtents - btVector3(margin, margin, margin);
}

CapsuleShape::CapsuleShape(int axis, btScalar radius, btScalar halfHeight) {
    // The axis is set here and Resize only reads it, so a capsule turned to another axis needs a
    // new shape.
    m_upAxis = axis;
    Resize(radius, halfHeight);
}

void CapsuleShape::Resize(btScalar radius, btScalar halfHeight) {
    // Bullet treats a capsule as a segment grown by its margin: the radius goes in as the margin,
    // and the up axis holds half the segment without the caps.
    m_collisionMargin = radius;
    btVector3 dims(radius, radius, radius);
    dims[m_upAxis] = halfHeight;
    m_implicitShapeDimensions = dims;
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    // A body's triggers and meshes never pair with the body itself.
    auto ownerOf = [](btBroadphaseProxy* proxy) -> const BodyRecord* {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kBodyTag) return static_cast<const BodyRecord*>(object->getUserPointer());
        if (object->getUserIndex() == kColliderTag)
            return static_cast<const ColliderRecord*>(object->getUserPointer())->body;
        return nullptr;
    };
    const BodyRecord* owner = ownerOf(a);
    // The null test matters: two objects without an owner would otherwise compare equal and never
    // pair.
    return !owner || owner != ownerOf(b);
}

// --- colliders ------------------------------------------------------------------------------

btTransform WorldImpl::ShapeWorld(const ColliderRecord& r, const Pose& pose) const {
    // Bullet's transform carries no scale, so the centre offset is scaled by hand first, then
    // turned and moved with the object.
    const Vector3 center = pose.position + pose.rotation * Vector3::Scale(r.scale, r.built.center);
    // A controller's capsule stands upright whichever way its object turns.
    if (r.controller) return btTransform(btQuaternion::getIdentity(), ToBt(center));
    return btTransform(ToBt(pose.rotation), ToBt(center));
}

BodyRecord* WorldImpl::FindBodyFor(const Collider& collider) const {
    // Climbs from the collider's own object to the root, and the nearest rigid body wins. One
    // without a handle is passed over, and the search goes on above it.
    for (const GameObject* o = &collider.gameObject(); o; o = o->parentObject())
        if (const Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->handle_) return rb->handle_.get();
    return nullptr;
}

// Frees the old shapes, so no collision object or body may still be using r.shape when this runs.
// It also stores the shape, scale and sizes it built from, which ColliderChanged compares against
// later.
void WorldImpl::BuildShape(ColliderRecord& r) {
    const Collider::Shape s = r.collider->shape();
    const Vector3 scale = ReadScale(*r.transform);
    r.built = s;
    r.scale = scale;
    r.dims = Measure(s, scale);
    r.primitive.reset();
    r.mesh.reset();
    r.sweepShape.reset();
    r.shape = nullptr;
    switch (s.kind) {
        case Collider::ShapeKind::Box: r.primitive = std::make_unique<BoxShape>(r.dims.halfExtents); break;
        case Collider::ShapeKind::Sphere: r.primitive = std::make_unique<btSphereShape>(r.dims.radius); break;
        case Collider::ShapeKind::Capsule:
            r.primitive = std::make_unique<CapsuleShape>(r.dims.axis, r.dims.radius, r.dims.halfHeight);
            break;
        case Collider::ShapeKind::Controller:
            r.primitive = std::make_unique<CapsuleShape>(1, r.dims.radius, r.dims.halfHeight);
            // The same capsule, wider by the skin, kept apart so that the collision shape itself
            // stays at its true size.
            r.sweepShape = std::make_unique<CapsuleShape>(1, r.dims.radius + s.skinWidth, r.dims.halfHeight);
            break;
        case Collider::ShapeKind::Mesh: {
            // Bullet's index array only points at these vertices and indices, so they live in the
            // record beside the shape and must not be resized once it is built.
            auto data = std::make_unique<MeshData>();
            int skipped = 0;
            if (s.mesh) {
                const auto& vertices = s.mesh->vertices;
                const auto& indices = s.mesh->indices;
                data->vertices.reserve(vertices.size() * 3);
                for (const Vector3& v : vertices) data->vertices.insert(data->vertices.end(), {v.x, v.y, v.z});
                const int vertexCount = static_cast<int>(vertices.size());
                const int triangles = static_cast<int>(indices.size() / 3);
                for (int t = 0; t < triangles; ++t) {
                    const int i0 = indices[3 * t], i1 = indices[3 * t + 1], i2 = indices[3 * t + 2];
                    // A bad index would make Bullet read outside the vertex array.
                    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) {
                        ++skipped;
                        continue;
                    }
                    data->indices.insert(data->indices.end(), {i0, i1, i2});
                    // Bullet numbers only the triangles that were kept. If triangle 1 of three is
                    // left out, kept triangle 1 is source triangle 2, and TriangleOf maps it back
                    // through this list.
                    data->sourceTriangles.push_back(t);
                }
            }
            // Only a mesh can raise the count, so s.mesh is not null here.
            if (skipped > 0)
                runtime.log().Warning("Mesh '" + s.mesh->name + "' has " + std::to_string(skipped) +
                                          " triangles with indices outside its vertices; they are left out",
                                      r.collider);
            // Also the way out for a collider with no mesh: the empty shape collides with nothing
            // but keeps r.shape non-null.
            if (data->indices.empty()) {
                r.primitive = std::make_unique<btEmptyShape>();
            } else {
                data->array = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
                    static_cast<int>(data->vertices.size() / 3), data->vertices.data(),
                    static_cast<int>(3 * sizeof(btScalar)));
                data->bvh = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
                // The scaled shape wraps the unscaled one and points at it, so both have to stay
                // alive.
                if (scale.x != 1 || scale.y != 1 || scale.z != 1)
                    data->scaled = std::make_unique<btScaledBvhTriangleMeshShape>(data->bvh.get(), ToBt(scale));
            }
            r.mesh = std::move(data);
            break;
        }
    }
    if (r.primitive)
        r.shape = r.primitive.get();
    else if (r.mesh->scaled)
        r.shape = r.mesh->scaled.get();
    else
        r.shape = r.mesh->bvh.get();
}

void WorldImpl::AttachOwnObject(ColliderRecord& r) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(r.shape);
    object->setUserPointer(&r);
    object->setUserIndex(kColliderTag);
    object->setFriction(r.friction);
    object->setRestitution(r.restitution);
    int group = kStaticGroup;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.controller) {
        group = kControllerGroup;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    } else if (r.trigger) {
        // A trigger on a body moves with it, so it is kinematic; one without a body stays static.
        group = r.body ? kBodyTriggerGroup : kStaticTriggerGroup;
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (r.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    } else if (r.body) {
        // Reached by a solid mesh under a rigid body, which Place does not make a part of the
        // body.
        group = kKinematicGroup;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    object->setCollisionFlags(flags);
    object->setWorldTransform(ShapeWorld(r, r.pose));
    // Static things "sleep", so pairs of sleeping bodies with them cost nothing.
    if (group == kStaticGroup || group == kStaticTriggerGroup)
        object->setActivationState(ISLAND_SLEEPING);
    else
        object->forceActivationState(DISABLE_DEACTIVATION);
    r.object = std::move(object);
    // StoreLayers writes to the record's own object only once r.object is set; called earlier it
    // would update the body instead.
    StoreLayers(r);
    world.addCollisionObject(r.object.get(), group, MaskFor(group));
    r.ownedIndex = static_cast<int>(owned.size());
    owned.push_back(&r);
}

void WorldImpl::RemoveOwnObject(ColliderRecord& r) {
    if (!r.object) return;
    world.removeCollisionObject(r.object.get());
    r.object.reset();
    // The last entry takes the freed place, so removal costs the same at any length. When r is
    // itself the last, these writes land on r, which is why its index is cleared at the very end.
    ColliderRecord* last = owned.back();
    owned[static_cast<std::size_t>(r.ownedIndex)] = last;
    last->ownedIndex = r.ownedIndex;
    owned.pop_back();
    r.ownedIndex = -1;
}

void WorldImpl::Place(ColliderRecord& r) {
    BodyRecord* body = r.controller ? nullptr : FindBodyFor(*r.collider);
    r.pose = ReadPose(*r.transform);
    r.body = body;
    // Only solid convex shapes become part of the body. Triggers and meshes get an object of their
    // own and are listed as followers.
    if (body && !r.trigger && r.dims.kind != Collider::ShapeKind::Mesh) {
        body->children.push_back(&r);
        RebuildBody(*body);
    } else {
        if (body) body->followers.push_back(&r);
        AttachOwnObject(r);
    }
}

void WorldImpl::Unplace(ColliderRecord& r, bool rebuildBody) {
    // Owning an object is what tells a follower from a child, so this test decides which of the
    // body's lists to clean.
    if (r.object) {
        RemoveOwnObject(r);
        if (r.body) std::erase(r.body->followers, &r);
    } else if (r.body) {
        std::erase(r.body->children, &r);
        if (rebuildBody) RebuildBody(*r.body);
    }
    r.body = nullptr;
    r.child = -1;
}

namespace {
// Layers outside the 32 a mask can name are in no mask, as Accepts has it.
std::uint32_t LayerMaskOf(const ColliderRecord& r) {
    return static_cast<std::uint32_t>(Layers::MaskOf(r.collider->gameObject().layer()));
}
}  // namespace

void WorldImpl::StoreLayers(const ColliderRecord& r) {
    if (r.object) {
        broadphase.LayersChanged();
        // Solid and trigger layers sit in separate slots, so that AnyAccepted can leave triggers
        // out without looking at the record.
        r.object->setUserIndex2(r.trigger ? 0 : static_cast<int>(LayerMaskOf(r)));
        r.object->setUserIndex3(r.trigger ? static_cast<int>(LayerMaskOf(r)) : 0);
    } else if (r.body) {
        StoreLayers(*r.body);
    }
}

void WorldImpl::StoreLayers(BodyRecord& b) {
    if (!b.body) return;
    broadphase.LayersChanged();
    // A body's children are never triggers: those have objects of their own.
    std::uint32_t solid = 0;
    // The union over all children: a query may get past this for the sake of one child, so each
    // hit is checked again with Accepts.
    for (const ColliderRecord* child : b.children) solid |= LayerMaskOf(*child);
    b.body->setUserIndex2(static_cast<int>(solid));
    b.body->setUserIndex3(0);
}

static void ReadMaterial(ColliderRecord& r) {
    const auto& material = r.collider->sharedMaterial();
    r.friction = material ? material->friction : 0.6f;
    r.restitution = material ? material->bounciness : 0.0f;
}

ColliderRecord* WorldImpl::AddCollider(Collider& collider) {
    auto* r = new ColliderRecord;
    r->collider = &collider;
    r->transform = &collider.transform();
    r->controller = dynamic_cast<CharacterController*>(&collider);
    // The serial stays with the record and forms the key of its contact pairs. The index is just
    // its place in the list and changes when another collider is removed.
    r->serial = nextSerial++;
    r->trigger = collider.isTrigger() && !r->controller;
    r->index = static_cast<int>(colliders.size());
    colliders.push_back(r);
    ReadMaterial(*r);
    BuildShape(*r);
    Place(*r);
    return r;
}

void WorldImpl::RemoveCollider(ColliderRecord* r, bool notify) {
    // Pairs hold plain pointers to the record and its object, and the exit events read its body,
    // so they have to end before Unplace clears the body and the record is deleted.
    Purge(*r, notify);
    Unplace(*r, true);
    ColliderRecord* last = colliders.back();
    colliders[static_cast<std::size_t>(r->index)] = last;
    last->index = r->index;
    colliders.pop_back();
    delete r;
}

void WorldImpl::ColliderChanged(ColliderRecord& r) {
    const Collider::Shape s = r.collider->shape();
    const bool trigger = r.collider->isTrigger() && !r.controller;
    const Vector3 scale = ReadScale(*r.transform);
    if (trigger != r.trigger) {
        // What it reports changes: the pairs it had end here.
        Purge(r, true);
        Unplace(r, true);
        r.trigger = trigger;
        BuildShape(r);
        Place(r);
        return;
    }
    const Dims d = Measure(s, scale);
    // A resize needs the same class of shape and the same capsule axis; mesh data is always
    // rebuilt.
    const bool resizable = s.kind == r.built.kind && s.kind != Collider::ShapeKind::Mesh && d.axis == r.dims.axis;
    // An object of its own can simply be moved to a new centre or scale. A child's offset is part
    // of how its body was built, so there a change of either means placing it again.
    const bool placedSame = r.object || (Same(s.center, r.built.center) && Same(scale, r.scale));
    if (!resizable || !placedSame) {
        // Another kind of shape: a new collision object, so the pairs of the old one end.
        if (r.object) Purge(r, true);
        Unplace(r, true);
        BuildShape(r);
        Place(r);
        return;
    }
    // The same kind of shape, another size: change it in place.
    switch (s.kind) {
        case Collider::ShapeKind::Box: static_cast<BoxShape*>(r.shape)->Resize(d.halfExtents); break;
        case Collider::ShapeKind::Sphere: static_cast<btSphereShape*>(r.shape)->setUnscaledRadius(d.radius); break;
        case Collider::ShapeKind::Capsule: static_cast<CapsuleShape*>(r.shape)->Resize(d.radius, d.halfHeight); break;
        case Collider::ShapeKind::Controller:
            static_cast<CapsuleShape*>(r.shape)->Resize(d.radius, d.halfHeight);
            r.sweepShape->Resize(d.radius + s.skinWidth, d.halfHeight);
            break;
        case Collider::ShapeKind::Mesh: break;
    }
    // These come before the transform below, because ShapeWorld reads the centre and scale from
    // the record.
    r.built = s;
    r.scale = scale;
    r.dims = d;
    if (r.object) {
        r.object->setWorldTransform(ShapeWorld(r, r.pose));
        world.updateSingleAabb(r.object.get());
    } else if (r.body) {
        BodyRecord& b = *r.body;
        // The compound caches its bounds and does not notice that a child has grown.
        if (b.compound) b.compound->recalculateLocalAabb();
        BodyMassChanged(b);
        world.updateSingleAabb(b.body.get());
        b.body->activate(true);
        Wake(b);
    }
}

void WorldImpl::MaterialChanged(ColliderRecord& r) {
    ReadMaterial(r);
    // A body has a single friction and bounciness, taken from its first child. A change on another
    // child only updates that child's record.
    if (r.object) {
        r.object->setFriction(r.friction);
        r.object->setRestitution(r.restitution);
    } else if (r.body && !r.body->children.empty() && r.body->children.front() == &r) {
        r.body->body->setFriction(r.friction);
        r.body->body->setRestitution(r.restitution);
    }
}

}  // namespace engine::detail
