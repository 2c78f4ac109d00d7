/*
 * Checks what a soldier sees, how it reacts at different distances, how it turns, and how it takes
 * damage and dies. The shared set-up leaves one started soldier at the origin and one target 30 m
 * ahead, outside both its 20 m sight and its 12 m follow range, so a test begins with nothing
 * noticed. Tests then move objects, bring the physics world up to date, refresh the sight and
 * either step frames or call the soldier's handler directly, which isolates one decision from the
 * frame loop.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ai_fixture.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine::test {
namespace {

using Halberd::AI::AIBehaviour;
using Halberd::AI::AIFieldOfView;

class AiBehaviourTest : public AiTest {
protected:
    // A started soldier at the origin facing +z and a target standing `d` ahead of it.
    void Place(float d) {
        soldier->transform().SetPosition({0, 0, 0});
        soldier->transform().SetRotation(Quaternion::identity());
        target->transform().SetPosition({0, 0, d});
        See();
    }
    // Moved colliders reach the physics world at its next step; looking now needs them.
    void See() {
        PhysicsWorld::Of(runtime()).SyncTransforms();
        sight()->FindVisibleTargets();
    }
    AIFieldOfView* sight() { return soldier->GetComponent<AIFieldOfView>(); }
    NavMeshAgent* agent() { return soldier->GetComponent<NavMeshAgent>(); }

    // The base set-up comes first because Soldier() takes the bullet it creates. The one step
    // starts the components, so tests can call them directly.
    void SetUp() override {
        AiTest::SetUp();
        soldier = Soldier("Soldier", {0, 0, 0});
        target = Target("Player", {0, 0, 30});
        Step();
    }

    AIBehaviour* soldier = nullptr;
    Halberd::AI::AIHealth* target = nullptr;
};

TEST_F(AiBehaviourTest, SightListsLivingTargetsInsideTheConeOnly) {
    struct Case {
        const char* what;
        Vector3 at;
        int health;
        bool seen;
        float viewAngle = 90;
    };
    // The view angle is the whole cone, so 90 degrees allows less than 45 to either side: {5, 0,
    // 8} lies about 32 degrees off and is seen, {8, 0, 5} about 58 and is not. With 180 degrees,
    // {8, 0, 0} lies exactly on the 90 degree edge, which is excluded. The radius case needs 21,
    // because the target's 0.5 m sphere would still touch the 20 m range at 20.5.
    for (const Case c : {Case{"ahead", {0, 0, 8}, 100, true}, Case{"inside the angle", {5, 0, 8}, 100, true},
                         Case{"behind", {0, 0, -8}, 100, false}, Case{"outside the angle", {8, 0, 5}, 100, false},
                         Case{"exactly at half the angle", {8, 0, 0}, 100, false, 180},
                         Case{"just inside half the angle", {8, 0, 0.1f}, 100, true, 180},
                         Case{"beyond the radius", {0, 0, 21}, 100, false}, Case{"dead", {0, 0, 8}, 0, false}}) {
        SCOPED_TRACE(c.what);
        sight()->viewAngle = c.viewAngle;
        soldier->transform().SetRotation(Quaternion::identity());
        soldier->transform().SetPosition({0, 0, 0});
        target->transform().SetPosition(c.at);
        target->health = c.health;
        See();
        EXPECT_EQ(sight()->VisibleCount(), c.seen ? 1 : 0);
    }
}

TEST_F(AiBehaviourTest, AWallHidesTheTargetAndAColliderWithoutHealthEndsTheScan) {
    target->transform().SetPosition({0, 0, 8});
    // The wall fills z from 3.75 to 4.25, between the soldier and the target at 8, on the layer
    // held by the sight's obstacle mask.
    GameObject* wall = Box("Wall", {0, 1, 4}, {4, 4, 0.5f}, "Level");
    Step();
    sight()->FindVisibleTargets();
    EXPECT_EQ(sight()->VisibleCount(), 0) << "behind a wall";
    runtime().DestroyImmediate(wall);
    Step();
    sight()->FindVisibleTargets();
    EXPECT_EQ(sight()->VisibleCount(), 1);

    // A prop on the target layers without health, found before the target, stops the scan.
    GameObject* prop = Make("Crate");
    prop->SetLayer(Layers::Player);
    // Crate and second target both stand about 27 degrees off the axis and 6.7 m away, so neither
    // angle nor range can explain why the second is not listed.
    prop->transform().SetPosition({-3, 0, 6});
    prop->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* second = Target("Second", {3, 0, 6});
    Step();
    sight()->FindVisibleTargets();
    bool secondListed = false;
    for (const auto& t : sight()->VisibleTargets()) secondListed = secondListed || t.get() == &second->transform();
    EXPECT_FALSE(secondListed) << "targets after the prop in the query order are not examined";
}

TEST_F(AiBehaviourTest, SightRefreshesFiveTimesASecondAndDropsRemovedTargets) {
    auto* fresh = Soldier("Fresh", {5, 0, 0});
    target->transform().SetPosition({5, 0, 8});
    Step();  // starts; the first look comes 0.2 s later
    EXPECT_EQ(fresh->GetComponent<AIFieldOfView>()->VisibleCount(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(fresh->GetComponent<AIFieldOfView>()->VisibleCount(), 1);
    // One more frame lets the behaviour pick up what the sight has just listed, whichever of the
    // two updates first.
    Step();
    EXPECT_EQ(fresh->Target(), &target->transform());

    runtime().DestroyImmediate(&target->gameObject());
    // The health component goes with its object, so the fixture's pointer must not be used again.
    target = nullptr;
    fresh->AIHandler();
    EXPECT_EQ(fresh->Target(), nullptr) << "a removed target is dropped, not followed";
}

TEST_F(AiBehaviourTest, EachDistanceHasItsBranch) {
    struct Case {
        const char* what;
        float d;
        bool stopped;
        bool keepsTarget;
        bool shoots;
    };
    // A distance on a bound belongs to the nearer branch: 3, half of the 6 m shooting range, backs
    // off, 6 stops and 12 still chases. At 12.5 the target is well inside the 20 m sight, so it is
    // the follow range that drops it.
    for (const Case c : {Case{"exactly half the shooting range backs off", 3, false, true, true},
                         Case{"exactly the shooting range stops", 6, true, true, true},
                         Case{"exactly the follow range chases", 12, false, true, false},
                         Case{"beyond the follow range gives up", 12.5f, false, false, false}}) {
        SCOPED_TRACE(c.what);
        target->health = 100;
        // Starting from the opposite state shows that the handler itself set the flag. Health is
        // restored above because an earlier case's shot lowered it.
        agent()->SetIsStopped(!c.stopped);
        Place(c.d);
        soldier->AIHandler();
        EXPECT_EQ(agent()->isStopped(), c.stopped);
        EXPECT_EQ(soldier->Target() != nullptr, c.keepsTarget);
        EXPECT_EQ(target->health < 100, c.shoots) << "the shot hits the target";
        if (c.d == 3) {
            EXPECT_NEAR(agent()->destination().z, -2, 0.25f) << "backs off along the world's -z";
            EXPECT_NEAR(agent()->destination().x, 0, 0.25f);
        }
        if (c.d == 12) {
            EXPECT_NEAR(agent()->destination().z, 12, 0.25f) << "chases to the target";
        }
    }
}

TEST_F(AiBehaviourTest, ShootingTurnsTowardTheTargetAboutTheVerticalOnly) {
    Place(5);
    // {3, 0, 4} is again 5 m away, between 3 and 6, so the soldier stands and shoots; at about 37
    // degrees it is still inside the cone.
    target->transform().SetPosition({3, 0, 4});
    See();
    Step();
    const Vector3 forward = soldier->transform().forward();
    EXPECT_GT(forward.x, 0.01f) << "turned a little toward the target";
    EXPECT_NEAR(forward.y, 0, 1e-5f);

    // Straight above there is no heading: the turn is skipped, not a NaN rotation.
    target->transform().SetPosition({0, 5, 0});
    soldier->LootAt(target->transform().position(), 3);
    EXPECT_FALSE(std::isnan(soldier->transform().rotation().w));
}

TEST_F(AiBehaviourTest, AHitTurnsTheSoldierAroundOnceAndHealingKeepsLastHealth) {
    auto* health = soldier->GetComponent<Halberd::AI::AIHealth>();
    // Behind the soldier and 30 m off, the target stays unseen, so a turn can come from the damage
    // alone.
    target->transform().SetPosition({0, 0, -30});
    Step();
    Vector3 before = soldier->transform().forward();
    for (int hit = 0; hit < 2; ++hit) {
        health->TakeDamage(10);
        Step();
        const Vector3 now = soldier->transform().forward();
        EXPECT_GT(Vector3::Angle(before, now), 0.1f) << "turned in the frame after hit " << hit;
        before = now;
    }
    Step();
    EXPECT_LT(Vector3::Angle(before, soldier->transform().forward()), 1e-3f) << "no hit, no turn";
    EXPECT_FLOAT_EQ(soldier->lastHealth, 80);
    health->SetHealth(100);
    Step();
    EXPECT_FLOAT_EQ(soldier->lastHealth, 80) << "a rise in health does not update it";
}

TEST_F(AiBehaviourTest, DeathIsHandledOnceAndTheSoldierIsRemovedAfterItsDelay) {
    GameObject* bone = Make("Spine", &soldier->gameObject());
    auto* body = bone->AddComponent<Rigidbody>();
    bone->AddComponent<SphereCollider>()->SetRadius(0.2f);
    bone->SetLayer(Layers::Ragdoll);
    auto* fresh = Soldier("Ragdolled", {6, 0, 0});
    // The bone must exist before the soldier's first step, since the check after that step expects
    // its body to be kinematic already.
    GameObject* freshBone = Make("Spine", &fresh->gameObject());
    auto* freshBody = freshBone->AddComponent<Rigidbody>();
    Step();
    EXPECT_TRUE(freshBody->isKinematic()) << "the ragdoll is frozen while alive";
    (void)body;

    fresh->GetComponent<Halberd::AI::AIHealth>()->SetHealth(0);
    Step();
    EXPECT_TRUE(fresh->IsDeathHandled());
    EXPECT_FALSE(fresh->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_FALSE(fresh->GetComponent<Collider>()->enabled());
    EXPECT_FALSE(freshBody->isKinematic());
    // The reference turns false once the object is destroyed, so the removal can be watched
    // without touching freed memory. The looks at 2.9 s and 3.1 s bracket the 3 s delay.
    Ref<GameObject> kept = &fresh->gameObject();
    StepSeconds(2.9f);
    EXPECT_TRUE(kept) << "still there before its delay";
    StepSeconds(0.2f);
    EXPECT_FALSE(kept) << "removed after timeBeforeDestory";
}

}  // namespace
}  // namespace engine::test
