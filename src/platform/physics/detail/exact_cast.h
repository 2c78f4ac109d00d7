#pragma once
// Closed-form casts against Bullet's primitive shapes: a ray, or a sphere or capsule
// moved without turning, against a box, sphere or capsule. Bullet answers these by
// iterating (conservative advancement for sweeps, a subsimplex walk for rays); the
// answers here are the same up to Bullet's own tolerance at a fraction of the cost.
//
// Every shape involved is a core (a point, a segment or a box) grown by a radius: a
// sphere is a point grown by its radius, a capsule its segment grown by its radius, and
// Bullet's box the box shrunk by its margin grown by the margin (its rounded edges). A
// mover meets a target when its centre enters the target's core, swept by the mover's
// core, grown by both radii; for the pairs handled here that set is again a segment or
// an axis-aligned box (in the target's frame), grown by a radius.
//
// A pair not handled (a mesh, a compound, a capsule crossing the target's axes, a scaled
// shape, a start deep inside) answers Unsupported, and the caller asks Bullet.
//
// Only the .cpp files of this folder include this header (and through it, Bullet), and
// the test that holds its answers against Bullet's.

#include "platform/physics/detail/world_impl.h"

namespace engine::detail {

enum class CastOutcome { Miss, Hit, Unsupported };

struct ExactCast {
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};  // world, from the target toward the mover
    btVector3 point{0, 0, 0};   // world, on the target's surface (sweeps only)

    // A ray from `from` to `to` against `target` placed at `at`.
    static CastOutcome Ray(const btVector3& from, const btVector3& to, const btCollisionShape& target,
                           const btTransform& at, ExactCast& out);

    // `mover` (a sphere or a capsule) moved by `motion` from `start`, against `target` placed
    // at `at`. As Bullet's sweep: a mover that starts within its contact tolerance of the
    // target hits at once when it moves into it, and passes when it moves away.
    static CastOutcome Sweep(const btConvexShape& mover, const btTransform& start, const btVector3& motion,
                             const btCollisionShape& target, const btTransform& at, ExactCast& out);
};

}  // namespace engine::detail
