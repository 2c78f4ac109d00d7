// Queries against hand-placed scenes: what a ray, a sphere cast and an overlap see,
// with layer masks, the trigger choice, their order and the inside-start rule.

#include <cmath>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace engine::test {
namespace {

// Each box is 2 deep, so it reaches 1 to either side of its centre and the four stand face to face
// from z = 1 to z = 9. Tests that need empty space build their own objects far away in y.
class QueryTest : public PhysicsTest {
protected:
    // Along +z from the origin: a box on "Ignore Raycast" at 2, a trigger at 4, a plain
    // box at 6 and an enemy at 8 (their near faces one unit closer).
    void SetUp() override {
        Box("Ignored", {0, 0, 2}, {2, 2, 2})->SetLayer(Layers::IgnoreRaycast);
        Box("Trigger", {0, 0, 4}, {2, 2, 2})->GetComponent<BoxCollider>()->SetIsTrigger(true);
        Box("Wall", {0, 0, 6}, {2, 2, 2});
        Box("Enemy", {0, 0, 8}, {2, 2, 2})->SetLayer(Layers::Enemy);
    }
    // On a miss the distance is left as it was, so a caller that checks it must give it a starting
    // value.
    std::string FirstHit(const Vector3& from, int mask, QueryTriggerInteraction triggers, float* distance = nullptr) {
        RaycastHit hit;
        if (!physics().Raycast(from, {0, 0, 1}, hit, 100, mask, triggers)) return "nothing";
        if (distance) *distance = hit.distance;
        return hit.collider->name();
    }
};

TEST_F(QueryTest, ARaySeesWhatItsMaskAndTriggerChoiceLetThrough) {
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        bool worldHitsTriggers;
        const char* expected;
        float distance;
    };
    using Q = QueryTriggerInteraction;
    // Expected distances are the centre's z minus 1, so the trigger at 4 is hit at 3. The world
    // setting matters only with UseGlobal: the Ignore and Collide rows set it to the opposite of
    // their own choice to show that the choice of the call wins. The mask is applied as well, so
    // Collide still finds nothing on layers that hold no object.
    const Case cases[] = {
        {Layers::DefaultRaycastLayers, Q::UseGlobal, true, "Trigger", 3},
        {Layers::DefaultRaycastLayers, Q::UseGlobal, false, "Wall", 5},
        {Layers::DefaultRaycastLayers, Q::Ignore, true, "Wall", 5},
        {Layers::DefaultRaycastLayers, Q::Collide, false, "Trigger", 3},
        {Layers::AllLayers, Q::UseGlobal, true, "Ignored", 1},
        {Layers::GetMask("Enemy"), Q::UseGlobal, true, "Enemy", 7},
        {Layers::GetMask("Player", "Water"), Q::Collide, true, "nothing", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The setting belongs to the world and lasts between queries, so each case sets it anew
        // instead of inheriting the previous one.
        physics().SetQueriesHitTriggers(c.worldHitsTriggers);
        float distance = 0;
        EXPECT_EQ(FirstHit({0, 0, 0}, c.mask, c.triggers, &distance), c.expected);
        EXPECT_NEAR(distance, c.distance, 1e-3f);
    }
}

// The collider sits on a child and the body on its parent, which tells the collider's own object
// apart from the transform that is reported. The ray runs at y = 10, clear of the boxes from
// SetUp.
TEST_F(QueryTest, AHitTellsWherePointNormalAndWhatWasHit) {
    GameObject* crate = Placed("Crate", {0, 10, 0});
    Rigidbody* rb = Body(crate, 1, false);
    GameObject* side = Box("Side", {0, 10, 3}, {2, 2, 2}, crate);
    RaycastHit hit;
    // The direction has length 2 on purpose. The side box spans z = 2 to 4, so from z = 10 the hit
    // is 6 away; a distance counted in direction lengths would come out as 3.
    ASSERT_TRUE(physics().Raycast({0, 10, 10}, {0, 0, -2}, hit, 100));
    EXPECT_EQ(hit.collider, side->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, &crate->transform()) << "a body's collider reports the body's transform";
    EXPECT_NEAR(hit.point.z, 4, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 1, 1e-3f);
    EXPECT_NEAR(hit.distance, 6, 1e-3f);
    EXPECT_FALSE(physics().Raycast({0, 10, 10}, {0, 0, -1}, 5.9f)) << "short of it";
}

// From z = -5 the near faces lie 6, 8, 10 and 12 away. The mask lets all layers through, so the
// ignored box is listed too.
TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
    const auto hits = physics().RaycastAll({0, 0, -5}, {0, 0, 1}, 100, Layers::AllLayers);
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.collider->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Ignored", "Trigger", "Wall", "Enemy"}));
    // The buffer is smaller than the number of colliders on the ray. The call returns how many it
    // wrote, 2 and not 4, and the ones kept are the nearest.
    RaycastHit two[2];
    EXPECT_EQ(physics().RaycastNonAlloc({0, 0, -5}, {0, 0, 1}, two, 100, Layers::AllLayers), 2);
    EXPECT_EQ(two[1].collider->name(), "Trigger");
}

TEST_F(QueryTest, ARayStartingInsideAColliderDoesNotReportIt) {
    // A muzzle inside its own body: each shape, then the wall behind it.
    Ball("Sphere", {0, 20, 0}, 1);
    Placed("Capsule", {3, 20, 0})->AddComponent<CapsuleCollider>()->SetHeight(3);
    Box("Cube", {6, 20, 0}, {2, 2, 2});
    auto cube = std::make_shared<Mesh>();
    // The first four corners lie at z = -1 and the last four at z = 1. The winding sets which side
    // of a triangle is solid: for 0, 2, 1 the edges (2, 2, 0) and (2, 0, 0) have the cross product
    // (0, 0, -4), which points out of the cube. Reversed, the ray from inside would hit the mesh
    // and the one from outside would pass.
    cube->vertices = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                      {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    // Wound clockwise seen from outside.
    cube->indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                     3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    Placed("MeshCube", {9, 20, 0})->AddComponent<MeshCollider>()->SetMesh(cube);
    // Covers x from -5.5 to 14.5, so the one wall stands behind all four shapes, with its near
    // face at z = 4.5.
    Box("Backstop", {4.5f, 20, 5}, {20, 4, 1});
    for (const char* name : {"Sphere", "Capsule", "Cube", "MeshCube"}) {
        SCOPED_TRACE(name);
        // The offset is about 0.37 long, well within the sphere of radius 1. Its unequal x and y
        // also keep the ray off the diagonal where the two triangles of a mesh face meet.
        const Vector3 inside = runtime().Find(name)->transform().position() + Vector3{0.2f, 0.3f, 0.1f};
        RaycastHit hit;
        ASSERT_TRUE(physics().Raycast(inside, {0, 0, 1}, hit, 100));
        EXPECT_EQ(hit.collider->name(), "Backstop");
        // From outside the same shape is hit.
        ASSERT_TRUE(physics().Raycast(inside - Vector3{0, 0, 5}, {0, 0, 1}, hit, 100));
        EXPECT_EQ(hit.collider->name(), name);
        EXPECT_LT(hit.normal.z, -0.5f) << "facing the caster";
    }
}

// The distance is how far the centre travels, not how far the surface is. From z = -5 to the
// wall's face at 5, a sphere of radius 0.5 stops with its centre at 4.5, after 9.5, while the
// contact point is at 5. In the second cast the centre goes from 5.2 to 6.5, just short of the
// enemy's face at 7, which makes 1.3.
TEST_F(QueryTest, ASphereCastStopsWhereTheSphereWouldTouch) {
    RaycastHit hit;
    ASSERT_TRUE(physics().SphereCast({0, 0, -5}, 0.5f, {0, 0, 1}, hit, 100, Layers::DefaultRaycastLayers,
                                     QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Wall");
    EXPECT_NEAR(hit.distance, 9.5f, 2e-3f);
    EXPECT_NEAR(hit.point.z, 5, 2e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // Starting in contact with the wall it does not see it, as a ground check from
    // inside its own capsule does not see the capsule.
    ASSERT_TRUE(physics().SphereCast({0, 0, 5.2f}, 0.5f, {0, 0, 1}, hit, 100, Layers::DefaultRaycastLayers,
                                     QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Enemy");
    EXPECT_NEAR(hit.distance, 1.3f, 2e-3f);
}

// The sphere spans z = 2.5 to 7.5 and so reaches into all four boxes. The order is that of
// creation: by distance the trigger and the wall, which touch the centre, would come first.
TEST_F(QueryTest, OverlapSphereListsWhatItTouchesInTheOrderItWasMade) {
    std::vector<std::string> names;
    auto collect = [&](int mask, QueryTriggerInteraction triggers) {
        // The lambda reuses one vector, so without this the names of earlier calls would pile up.
        names.clear();
        for (Collider* c : physics().OverlapSphere({0, 0, 5}, 2.5f, mask, triggers)) names.push_back(c->name());
        return names;
    };
    using Q = QueryTriggerInteraction;
    EXPECT_EQ(collect(Layers::AllLayers, Q::UseGlobal),
              (std::vector<std::string>{"Ignored", "Trigger", "Wall", "Enemy"}));
    EXPECT_EQ(collect(Layers::AllLayers, Q::Ignore), (std::vector<std::string>{"Ignored", "Wall", "Enemy"}));
    EXPECT_EQ(collect(Layers::GetMask("Default"), Q::UseGlobal), (std::vector<std::string>{"Trigger", "Wall"}));
    // Just touching counts; just short does not.
    EXPECT_TRUE(physics().CheckSphere({0, 0, 11}, 2.001f, Layers::GetMask("Enemy")));
    // The enemy ends at z = 9, which is 2 from the centre at 11; the two radii lie on either side
    // of that.
    EXPECT_FALSE(physics().CheckSphere({0, 0, 11}, 1.99f, Layers::GetMask("Enemy")));
    // A hidden collider has left the world.
    runtime().Find("Wall")->SetActive(false);
    // No step or sync runs after the wall is hidden, so deactivation must reach queries at once.
    // Ignore drops the trigger, the other collider on that layer.
    EXPECT_EQ(collect(Layers::GetMask("Default"), Q::Ignore), std::vector<std::string>{});
}

TEST_F(QueryTest, AMeshFloorIsHitFromAboveAndPassedFromBelow) {
    auto quad = std::make_shared<Mesh>();
    quad->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    // Both triangles face up: for 0, 1, 2 the edges (0, 0, 10) and (10, 0, 10) have the cross
    // product (0, 100, 0).
    quad->indices = {0, 1, 2, 0, 2, 3};
    GameObject* ground = Placed("Ground", {0, -10, 0});
    // The quad reaches 5 from its middle and the scale doubles that to 10, so the ray at x = z = 8
    // hits only if the collider takes the scale into account.
    ground->transform().SetLocalScale({2, 1, 2});
    ground->AddComponent<MeshCollider>()->SetMesh(quad);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({8, -5, 8}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.collider->name(), "Ground");
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    EXPECT_GE(hit.triangleIndex, 0);
    // The reach of 5.9 exceeds the 5 up to the ground, so a miss comes from the facing and not
    // from a short ray.
    EXPECT_FALSE(physics().Raycast({8, -15, 8}, {0, 1, 0}, 4.9f + 1)) << "a face seen from behind lets the ray through";
    EXPECT_TRUE(physics().CheckSphere({0, -9.5f, 0}, 0.6f));
}

// Writing a transform does not by itself move the collider that queries see; SyncTransforms or a
// physics step carries it over. The mask leaves out the enemy at 8, which would otherwise stand in
// front of the wall once that is at 30.
TEST_F(QueryTest, QueriesSeeMovedCollidersAfterAStepOrASync) {
    GameObject* wall = runtime().Find("Wall");
    wall->transform().SetPosition({0, 0, 30});
    EXPECT_EQ(FirstHit({0, 0, 0}, Layers::GetMask("Default"), QueryTriggerInteraction::Ignore), "Wall")
        << "as the last step left it";
    physics().SyncTransforms();
    float distance = 0;
    FirstHit({0, 0, 0}, Layers::GetMask("Default"), QueryTriggerInteraction::Ignore, &distance);
    EXPECT_NEAR(distance, 29, 1e-3f);
    wall->transform().SetPosition({0, 0, 6});
    Step();
    FirstHit({0, 0, 0}, Layers::GetMask("Default"), QueryTriggerInteraction::Ignore, &distance);
    EXPECT_NEAR(distance, 5, 1e-3f);
}

TEST_F(QueryTest, QueriesFollowAColliderWhoseObjectChangesLayer) {
    // A collider on its own, one on a child of a body (part of the body's shape), and a
    // trigger moving with a body, far off the fixture's row along +z.
    GameObject* post = Box("Post", {20, 0, 0}, {1, 1, 1});
    GameObject* crate = Placed("Crate", {30, 0, 0});
    Body(crate, 1, false);
    GameObject* lid = Box("Lid", {30, 0, 0}, {1, 1, 1}, crate);
    GameObject* cart = Placed("Cart", {40, 0, 0});
    Body(cart, 1, false);
    GameObject* zone = Box("Zone", {40, 0, 0}, {1, 1, 1}, cart);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    using Q = QueryTriggerInteraction;
    const int enemy = Layers::GetMask("Enemy"), fallback = Layers::GetMask("Default");
    const auto seen = [&](GameObject* o, int mask) {
        const Vector3 at = o->transform().position();
        RaycastHit hit;
        const bool ray = physics().Raycast(at + Vector3{0, 5, 0}, {0, -1, 0}, hit, 10, mask, Q::Collide) &&
                         hit.collider->gameObject().name() == o->name();
        const auto found = physics().OverlapSphere(at, 0.5f, mask, Q::Collide);
        const bool overlap = found.size() == 1 && found[0]->gameObject().name() == o->name();
        const bool check = physics().CheckSphere(at, 0.5f, mask, Q::Collide);
        EXPECT_EQ(ray, overlap) << o->name();
        EXPECT_EQ(overlap, check) << o->name();
        return overlap;
    };
    for (GameObject* o : {post, lid, zone}) {
        SCOPED_TRACE(o->name());
        EXPECT_TRUE(seen(o, fallback));
        EXPECT_FALSE(seen(o, enemy));
        o->SetLayer(Layers::Enemy);
        EXPECT_FALSE(seen(o, fallback)) << "moved out of the layer";
        EXPECT_TRUE(seen(o, enemy)) << "and into the other";
        o->SetLayer(Layers::Default);
        EXPECT_TRUE(seen(o, fallback)) << "and back";
        EXPECT_FALSE(seen(o, enemy));
    }
}

TEST_F(QueryTest, OverlapsFindTheSameWhetherTheyWalkTheTreeOrLookAtAFewLayers) {
    // A field of 48 balls on "Default" and every sixth on "Enemy", a few on a body: a mask
    // of the few looks at them alone, a mask of many walks the broadphase; both must find
    // exactly the balls the sphere touches.
    struct Placement {
        GameObject* object;
        Vector3 at;
    };
    std::vector<Placement> balls;
    GameObject* raft = Placed("Raft", {100, 0, 100});
    Body(raft, 1, false);
    for (int i = 0; i < 48; ++i) {
        const Vector3 at{100 + static_cast<float>(i % 8) * 1.5f, 0, 100 + static_cast<float>(i / 8) * 1.5f};
        GameObject* ball = Ball("Ball" + std::to_string(i), at, 0.5f, i % 10 == 6 ? raft : nullptr);
        if (i % 6 == 0) ball->SetLayer(Layers::Enemy);
        balls.push_back({ball, at});
    }
    struct Case {
        Vector3 center;
        float radius;
    };
    const Case spheres[] = {{{100, 0, 100}, 0.2f}, {{104, 0, 103}, 2}, {{105.5f, 1, 104}, 3.3f}, {{110, 0, 110}, 6}};
    const int masks[] = {Layers::GetMask("Enemy"), Layers::GetMask("Default"), Layers::GetMask("Default", "Enemy")};
    for (const Case& c : spheres)
        for (const int mask : masks) {
            SCOPED_TRACE(testing::Message() << "radius " << c.radius << " mask " << mask);
            std::vector<std::string> expected, found;
            for (const Placement& b : balls)
                if ((mask >> b.object->layer() & 1) && Vector3::Distance(b.at, c.center) <= c.radius + 0.5f)
                    expected.push_back(b.object->name());
            for (Collider* collider : physics().OverlapSphere(c.center, c.radius, mask))
                found.push_back(collider->name());
            EXPECT_EQ(found, expected);
            EXPECT_EQ(physics().CheckSphere(c.center, c.radius, mask), !expected.empty());
        }
}

TEST_F(QueryTest, RaysFindTheSameWhetherTheyWalkTheTreesOrLookAtAFewLayers) {
    // 48 balls on "Default" and every sixth on "Enemy": a ray's mask of the few looks at them
    // alone, a mask of many walks the broadphase's trees. Rays straight down over a grid
    // find the ball under them, or nothing, while the balls are new (all moving), have
    // stood still (all at rest), and after a third of them moved again (both trees); so do
    // sphere casts, which walk the same way with the sphere's box.
    std::vector<GameObject*> balls;
    for (int i = 0; i < 48; ++i) {
        GameObject* ball =
            Ball("Ball" + std::to_string(i),
                 {100 + static_cast<float>(i % 8) * 1.5f, 0, 100 + static_cast<float>(i / 8) * 1.5f}, 0.5f);
        if (i % 6 == 0) ball->SetLayer(Layers::Enemy);
        balls.push_back(ball);
    }
    const int masks[] = {Layers::GetMask("Enemy"), Layers::GetMask("Default"), Layers::GetMask("Default", "Enemy")};
    const auto check = [&](const char* phase) {
        for (const int mask : masks)
            for (float x = 99.5f; x < 112; x += 0.35f)
                for (float z = 99.5f; z < 109; z += 0.45f) {
                    for (const float radius : {0.0f, 0.2f}) {
                        const float reach = 0.5f + radius;
                        std::string expected = "nothing";
                        float depth = 0;
                        bool grazing = false;  // on a ball's rim, where rounding decides
                        for (GameObject* b : balls) {
                            const Vector3 at = b->transform().position();
                            const float d2 = (at.x - x) * (at.x - x) + (at.z - z) * (at.z - z);
                            grazing |= std::abs(d2 - reach * reach) < 0.01f;
                            if ((mask >> b->layer() & 1) && d2 < reach * reach &&
                                std::sqrt(reach * reach - d2) > depth) {
                                expected = b->name();
                                depth = std::sqrt(reach * reach - d2);
                            }
                        }
                        if (grazing) continue;
                        RaycastHit hit;
                        const bool struck = radius > 0
                                                ? physics().SphereCast({x, 5, z}, radius, {0, -1, 0}, hit, 10, mask)
                                                : physics().Raycast({x, 5, z}, {0, -1, 0}, hit, 10, mask);
                        SCOPED_TRACE(testing::Message()
                                     << phase << " mask " << mask << " radius " << radius << " at " << x << ", " << z);
                        EXPECT_EQ(struck ? hit.collider->name() : "nothing", expected);
                        if (struck) {
                            EXPECT_NEAR(hit.distance, 5 - depth, 1e-2f);
                        }
                    }
                }
    };
    Step();
    check("new");
    Step(5);
    check("at rest");
    for (std::size_t i = 0; i < balls.size(); i += 3)
        balls[i]->transform().SetPosition(balls[i]->transform().position() + Vector3{0.25f, 0, 0.2f});
    Step();
    check("a third moved");
}

}  // namespace
}  // namespace engine::test
