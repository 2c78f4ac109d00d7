// The closed-form casts against Bullet's own answers (its conservative advancement for
// sweeps, its subsimplex cast for rays) on the same shapes: tables of cases that touch
// faces, edges, corners, caps and sides, start in contact, move along or away, or miss.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/physics/detail/exact_cast.h"

namespace engine::detail {
namespace {

// The common form into which both sides' results are put before they are compared. The defaults
// describe a miss: the whole path travelled, with no normal or point.
struct Answer {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

// Takes the position first and the rotation second, the reverse of btTransform, so that the tables
// can leave out the rotation.
btTransform At(const btVector3& p, const btQuaternion& q = btQuaternion::getIdentity()) { return btTransform(q, p); }

// Holds the shapes and turns each cast into an Answer, once through Bullet and once through the
// closed forms, for ExpectSame to compare. The shapes are members because the case tables and
// Bullet's collision objects only point to them, so they must outlive both.
class ExactCastTest : public ::testing::Test {
protected:
    // Sweeps against a single object with no collision world, so broadphase and filtering play no
    // part in the answer. Both ends of the sweep have the identity rotation: the mover slides
    // without turning. The last argument allows no penetration before a contact counts.
    Answer BulletSweep(const btConvexShape& mover, const btVector3& from, const btVector3& motion,
                       btCollisionShape& target, const btTransform& at) {
        btCollisionObject object;
        object.setCollisionShape(&target);
        object.setWorldTransform(at);
        btCollisionWorld::ClosestConvexResultCallback result(from, from + motion);
        btCollisionWorld::objectQuerySingle(&mover, At(from), At(from + motion), &object, &target, at, result, 0);
        Answer a;
        a.hit = result.hasHit();
        a.fraction = result.m_closestHitFraction;
        a.normal = result.m_hitNormalWorld;
        a.point = result.m_hitPointWorld;
        return a;
    }
    // The ray counterpart of BulletSweep. The point stays zero, so rays must be compared with
    // comparePoint false.
    Answer BulletRay(const btVector3& from, const btVector3& to, btCollisionShape& target, const btTransform& at) {
        btCollisionObject object;
        object.setCollisionShape(&target);
        object.setWorldTransform(at);
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        btCollisionWorld::rayTestSingle(At(from), At(to), &object, &target, at, result);
        Answer a;
        a.hit = result.hasHit();
        a.fraction = result.m_closestHitFraction;
        a.normal = result.m_hitNormalWorld;
        return a;
    }
    // An unsupported outcome fails the test here, since it would otherwise look like a miss and
    // could agree with a real miss of Bullet's. The cast is read only on a hit; on a miss the
    // Answer keeps its defaults, whatever the cast holds.
    static Answer Ours(CastOutcome outcome, const ExactCast& cast) {
        EXPECT_NE(outcome, CastOutcome::Unsupported);
        Answer a;
        a.hit = outcome == CastOutcome::Hit;
        if (a.hit) {
            a.fraction = cast.fraction;
            a.normal = cast.normal;
            a.point = cast.point;
        }
        return a;
    }
    // Within Bullet's own tolerance: its sweeps stop within a millimetre, its rays within a
    // centimetre (their walk ends closer than that) with the normal of where they stopped.
    static void ExpectSame(const Answer& ours, const Answer& bullet, btScalar length, bool comparePoint,
                           btScalar reach = 2e-3f, btScalar normalDot = 0.9998f) {
        // Fatal, because fractions and normals mean nothing when only one side hit. It leaves this
        // helper only, so the remaining cases of the table still run.
        ASSERT_EQ(ours.hit, bullet.hit) << "bullet at " << bullet.fraction << " normal (" << bullet.normal.x() << ", "
                                        << bullet.normal.y() << ", " << bullet.normal.z() << ")";
        if (!ours.hit) return;
        // Fractions are scaled by the path's length so that the tolerance is a distance: the same
        // 2 mm for a short sweep as for a long one.
        EXPECT_NEAR(ours.fraction * length, bullet.fraction * length, reach);
        // A dot product of 0.9998 allows about 1.1 degrees between the unit normals.
        EXPECT_GT(ours.normal.dot(bullet.normal), normalDot)
            << "ours (" << ours.normal.x() << ", " << ours.normal.y() << ", " << ours.normal.z() << ") bullet ("
            << bullet.normal.x() << ", " << bullet.normal.y() << ", " << bullet.normal.z() << ")";
        // Where a capsule's side lies flat on a face, any point along the line of contact is right
        // and the two sides may choose differently.
        if (comparePoint) {
            EXPECT_LT((ours.point - bullet.point).length(), 3e-3f);
        }
    }

    // Boxes take half extents, so this wall is 4 x 3 x 0.5 m. A capsule's first number is its
    // axis, 0 for x and 1 for y, and the second its radius.
    BoxShape wall{btVector3(2, 1.5f, 0.25f)};
    BoxShape crate{btVector3(0.25f, 0.25f, 0.25f)};
    btSphereShape ball{0.3f};
    CapsuleShape upright{1, 0.4f, 0.5f};
    CapsuleShape lying{0, 0.2f, 0.6f};
    CapsuleShape mover{1, 0.41f, 0.5f};  // a controller's capsule grown by its skin
    btSphereShape probe{0.25f};
};

// Each row moves one shape along a straight line towards a target and holds the closed form to
// Bullet's hit, distance and normal.
TEST_F(ExactCastTest, SweepsMatchBulletOnATableOfCases) {
    // A turn about y keeps the wall upright, so the capsule's axis stays parallel to one of the
    // box's own. The roll does not, and is used with a sphere, which has no axis to line up.
    const btQuaternion yaw(btVector3(0, 1, 0), 0.6f);
    const btQuaternion roll(btVector3(0, 0, 1), 0.5f);
    struct Case {
        const char* what;
        const btConvexShape* mover;
        btCollisionShape* target;
        btTransform at;
        btVector3 from, motion;
        // True where the shapes can touch at one point only, such as a cap on a face; false for
        // contact along a line, and for the misses against the wall.
        bool uniquePoint;
    };
    // In the first row the face is at z = -0.25 and the mover's radius is 0.41, so its centre
    // stops at -0.66: 1.34 m of 3, a fraction of 0.447. The touching rows start at -0.6601, a gap
    // of 0.1 mm, where sliding along must be told from pushing in. The last row passes 0.56 from
    // the ball's centre against radii that add up to 0.55, a miss by 1 cm.
    const Case cases[] = {
        {"onto a wall's face", &mover, &wall, At({0, 1.5f, 0}), {0, 1, -2}, {0, 0, 3}, false},
        {"down onto a crate's top", &mover, &crate, At({0, 0.25f, 0}), {0.1f, 2, 0}, {0, -1.5f, 0}, true},
        {"onto a crate's edge", &mover, &crate, At({0, 0.25f, 0}), {-1, 1.6f, 0.1f}, {1.5f, -0.8f, 0}, true},
        {"onto a crate's corner", &mover, &crate, At({0, 0.25f, 0}), {-1, 1.7f, -1}, {1.2f, -1, 1.1f}, true},
        {"along a turned wall", &mover, &wall, At({0, 1.5f, 0}, yaw), {-3, 1, -1.5f}, {4, 0, 2.5f}, false},
        {"past a wall's end", &mover, &wall, At({0, 1.5f, 0}), {2.8f, 1, -2}, {0, 0, 4}, false},
        {"away from a wall", &mover, &wall, At({0, 1.5f, 0}), {0, 1, -1}, {0, 0, -2}, false},
        {"touching, along a wall", &mover, &wall, At({0, 1.5f, 0}), {0, 1, -0.6601f}, {1, 0, 0}, false},
        {"touching, into a wall", &mover, &wall, At({0, 1.5f, 0}), {0, 1, -0.6601f}, {0.5f, 0, 0.5f}, false},
        {"onto a ball", &mover, &ball, At({0, 0.5f, 0}), {-2, 0.6f, 0.2f}, {4, 0, 0}, true},
        {"down onto a ball", &mover, &ball, At({0.3f, 0.5f, 0}), {0, 3, 0}, {0, -2, 0}, true},
        {"side by side with a capsule", &mover, &upright, At({0, 0.9f, 0}), {-2, 1.2f, 0.3f}, {3, 0, 0}, false},
        {"onto a capsule's cap", &mover, &upright, At({0, 0.9f, 0}), {0.2f, 4, 0}, {0, -3, 0}, true},
        {"sphere onto a lying capsule", &probe, &lying, At({0, 1, 0}), {0.3f, 3, 0.1f}, {0, -3, 0}, true},
        {"sphere onto a tilted box", &probe, &wall, At({0, 1.5f, 0}, roll), {0.5f, 1, -2}, {0, 0, 3}, true},
        {"sphere onto a box's corner", &probe, &crate, At({0, 0, 0}), {1, 1, 1}, {-1, -1, -1}, true},
        {"sphere past a ball", &probe, &ball, At({0, 0, 0}), {-2, 0.56f, 0}, {4, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExactCast cast;
        const CastOutcome outcome = ExactCast::Sweep(*c.mover, At(c.from), c.motion, *c.target, c.at, cast);
        ExpectSame(Ours(outcome, cast), BulletSweep(*c.mover, c.from, c.motion, *c.target, c.at), c.motion.length(),
                   c.uniquePoint);
    }
}

// As for sweeps, but with wider tolerances and no comparison of points.
TEST_F(ExactCastTest, RaysMatchBulletOnATableOfCases) {
    const btQuaternion tilt(btVector3(1, 0, 1).normalized(), 0.7f);
    struct Case {
        const char* what;
        btCollisionShape* target;
        btTransform at;
        btVector3 from, to;
        bool clearOfEdges;  // near an edge Bullet's ray reports a normal between the faces
    };
    // The ball's row passes 0.1 above the centre, so it enters at x = 1 - sqrt(0.09 - 0.01) =
    // 0.717, a fraction of 3.717 / 6 = 0.62. The corner row starts at z = 2.01 to avoid a tie: it
    // crosses the z face last, at 1.76 / 4.01 = 0.439 against 1.75 / 4 = 0.4375 for x and y, so
    // the entry face is definite. Near misses clear their shapes by 5 cm, well over the tolerance.
    const Case cases[] = {
        {"a wall's face", &wall, At({0, 1.5f, 0}), {0.3f, 1.5f, -5}, {0, 1.5f, 5}, true},
        {"a wall's edge, sharp", &wall, At({0, 1.5f, 0}), {-5, 2.99f, -0.2f}, {5, 2.99f, -0.2f}, false},
        {"a crate's corner", &crate, At({0, 0, 0}), {2, 2, 2.01f}, {-2, -2, -2}, false},
        {"a tilted wall", &wall, At({0, 1.5f, 0}, tilt), {0.2f, 1.2f, -5}, {0.2f, 1.2f, 5}, true},
        {"short of a wall", &wall, At({0, 1.5f, 0}), {0, 1.5f, -5}, {0, 1.5f, -1}, true},
        {"past a wall's end", &wall, At({0, 1.5f, 0}), {2.05f, 1.5f, -5}, {2.05f, 1.5f, 5}, true},
        {"a ball", &ball, At({1, 1, 1}), {-3, 1.1f, 1}, {3, 1.1f, 1}, true},
        {"an upright capsule's side", &upright, At({0, 0.9f, 0}), {-4, 1.1f, 0.1f}, {4, 1.1f, 0.1f}, true},
        {"an upright capsule's cap", &upright, At({0, 0.9f, 0}), {0.1f, 5, 0}, {0.1f, -5, 0}, true},
        {"beside a lying capsule", &lying, At({0, 1, 0}), {-4, 1.25f, 0}, {4, 1.25f, 0}, true},
        {"a lying capsule end on", &lying, At({0, 1, 0}), {-4, 1.05f, 0.05f}, {4, 1.05f, 0.05f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExactCast cast;
        const CastOutcome outcome = ExactCast::Ray(c.from, c.to, *c.target, c.at, cast);
        // 0.99 allows about 8 degrees. 0.5 allows 60, enough for a normal halfway between three
        // faces, which is about 55 degrees from each.
        ExpectSame(Ours(outcome, cast), BulletRay(c.from, c.to, *c.target, c.at), (c.to - c.from).length(), false,
                   1.2e-2f, c.clearOfEdges ? 0.99f : 0.5f);
    }
}

// Unsupported is an answer of its own, distinct from a miss: a caller that took it for a miss
// would pass through the shape. Only the outcome is checked, so one cast serves all the calls.
TEST_F(ExactCastTest, WhatTheClosedFormsDoNotCoverIsLeftToBullet) {
    // Turned about x, the box's upright axis leans away from the capsule's, unlike the yawed wall
    // in the sweep table.
    const btQuaternion tilt(btVector3(1, 0, 0), 0.3f);
    btBoxShape scaled(btVector3(1, 1, 1));
    // The scale is set after construction, so the half extent along x is now 2 and no longer the 1
    // the box was built with.
    scaled.setLocalScaling(btVector3(2, 1, 1));
    // Left empty: the kind of shape alone must be enough to turn it down.
    btCompoundShape compound;
    ExactCast cast;
    // A capsule across a tilted box or a crossing capsule, a scaled shape, a compound, a start inside.
    EXPECT_EQ(ExactCast::Sweep(mover, At({0, 3, 0}), {0, -2, 0}, wall, At({0, 0, 0}, tilt), cast),
              CastOutcome::Unsupported);
    // The mover's axis is y and the target's is x, so they cross at right angles; the sweep table
    // has only parallel capsules.
    EXPECT_EQ(ExactCast::Sweep(mover, At({0, 3, 0}), {0, -2, 0}, lying, At({0, 0, 0}), cast), CastOutcome::Unsupported);
    EXPECT_EQ(ExactCast::Sweep(probe, At({0, 3, 0}), {0, -2, 0}, scaled, At({0, 0, 0}), cast),
              CastOutcome::Unsupported);
    EXPECT_EQ(ExactCast::Ray({0, 3, 0}, {0, -3, 0}, compound, At({0, 0, 0}), cast), CastOutcome::Unsupported);
    // The ray starts at the crate's centre, so there is no face through which it enters.
    EXPECT_EQ(ExactCast::Ray({0, 0, 0}, {0, -3, 0}, crate, At({0, 0, 0}), cast), CastOutcome::Unsupported);
}

}  // namespace
}  // namespace engine::detail
