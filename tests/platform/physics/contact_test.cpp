// Contact and trigger callbacks: who hears them, how often, and what they carry.

#include "physics_fixture.h"

namespace engine::test {
namespace {

// Pairs a moving object with a volume, wall or floor and reads the callbacks back from a Recorder
// on either side, so that both views of one contact can be compared.
class ContactTest : public PhysicsTest {
protected:
    // A kinematic ball that the test moves through a trigger box at the origin.
    GameObject* Visitor(float x) {
        GameObject* ball = Ball("Visitor", {x, 0, 0}, 0.25f);
        // Kinematic, so neither gravity nor contacts move it off the path the test gives it.
        Body(ball)->SetIsKinematic(true);
        return ball;
    }
    GameObject* TriggerBox() {
        GameObject* box = Box("Volume", {0, 0, 0}, {2, 2, 2});
        box->GetComponent<BoxCollider>()->SetIsTrigger(true);
        return box;
    }
};

// After n moves the ball is at x = -3 + 0.1 n. It is inside from n = 18 (-1.2) to n = 42 (1.2),
// which is 25 steps: one enter and 24 stays. The exit at n = 43 makes 26 entries.
TEST_F(ContactTest, ATriggerSeesEnterOnceStayEveryStepAndExitOnce) {
    auto* volume = TriggerBox()->AddComponent<Recorder>();
    GameObject* ball = Visitor(-3);
    auto* visitor = ball->AddComponent<Recorder>();
    for (int i = 0; i < 60; ++i) {
        ball->transform().Translate({0.1f, 0, 0}, Space::World);  // inside while |x| < 1.25
        Step();
    }
    for (Recorder* r : {volume, visitor}) {
        SCOPED_TRACE(r == volume ? "the trigger" : "the visitor");
        ASSERT_EQ(r->entries.size(), 26u);
        EXPECT_EQ(r->entries.front().what, "trigger enter");
        EXPECT_EQ(r->entries.back().what, "trigger exit");
        EXPECT_EQ(r->Count("trigger stay"), 24);
        for (std::size_t i = 1; i < r->entries.size(); ++i)
            EXPECT_EQ(r->entries[i].step, r->entries[i - 1].step + 1) << "one callback every physics step";
    }
    EXPECT_EQ(volume->entries.front().other, "Visitor");
    EXPECT_EQ(visitor->entries.front().other, "Volume");
}

TEST_F(ContactTest, HidingOrDestroyingOneSideEndsThePairAtOnce) {
    auto* volume = TriggerBox()->AddComponent<Recorder>();
    GameObject* ball = Visitor(0);
    Step(3);
    ASSERT_EQ(volume->Count("trigger enter"), 1);
    ball->SetActive(false);
    // Checked before another step runs: the exit is sent from within SetActive, not by the next
    // simulation.
    EXPECT_EQ(volume->Count("trigger exit"), 1) << "sent as the visitor leaves";
    Step(3);
    EXPECT_EQ(volume->Count("trigger exit"), 1);
    // Both come from the three steps before hiding, one enter and two stays; the hidden ball adds
    // none.
    EXPECT_EQ(volume->Count("trigger stay"), 2);
    ball->SetActive(true);
    Step();
    EXPECT_EQ(volume->Count("trigger enter"), 2) << "back in: a new visit";
    runtime().Destroy(ball);
    // Destroy, unlike SetActive above, is given a step before its exit is looked for.
    Step();
    EXPECT_EQ(volume->Count("trigger exit"), 2);
    Step(2);
    EXPECT_EQ(volume->entries.back().what, "trigger exit");
}

TEST_F(ContactTest, AFastBulletReportsItsFirstContactWhereItStruck) {
    auto* wall = Box("Wall", {0, 0, 10}, {4, 4, 0.2f})->AddComponent<Recorder>();  // front face at z = 9.9
    GameObject* bullet = Ball("Bullet", {0.3f, 0.2f, 0}, 0.05f);
    Rigidbody* rb = Body(bullet, 0.01f, false);
    auto* hits = bullet->AddComponent<Recorder>();
    rb->SetVelocity({0, 0, 100});  // two metres a step: far more than it is thick
    // Enough for 30 m of free flight, three times the way to the wall, so a bullet that slipped
    // through would end far behind it.
    Step(15);
    ASSERT_EQ(hits->Count("collision enter"), 1) << "it did not pass through the wall";
    const Collision& mine = hits->enters[0];
    EXPECT_EQ(mine.collider, wall->GetComponent<BoxCollider>());
    // The wall has a collider but no body, so the bullet is told of none; the wall's own record
    // below names the bullet's body.
    EXPECT_EQ(mine.rigidbody, nullptr);
    ASSERT_GT(mine.contactCount, 0);
    const ContactPoint& first = mine.GetContact(0);
    EXPECT_NEAR(first.point.z, 9.9f, 0.01f);
    EXPECT_NEAR(first.point.x, 0.3f, 0.01f);
    EXPECT_NEAR(first.point.y, 0.2f, 0.01f);
    EXPECT_NEAR(first.normal.z, -1, 1e-3f) << "the wall's face, pointing back at the bullet";
    EXPECT_EQ(first.thisCollider, bullet->GetComponent<SphereCollider>());
    EXPECT_EQ(first.otherCollider, wall->GetComponent<BoxCollider>());

    ASSERT_EQ(wall->enters.size(), 1u);
    EXPECT_EQ(wall->enters[0].rigidbody, rb);
    // Each side gets the normal pointing towards itself, so the wall sees the opposite sign.
    EXPECT_NEAR(wall->enters[0].GetContact(0).normal.z, 1, 1e-3f);
    EXPECT_LT(bullet->transform().position().z, 9.9f);
}

// The body sits on the crate and the collider on its child. A contact is reported to both, and
// both records name the child's collider as their own side.
TEST_F(ContactTest, ABodysChildColliderReportsToBothObjects) {
    Floor();
    GameObject* crate = Placed("Crate", {0, 2, 0});
    Body(crate);
    GameObject* part = Box("Part", {0, 2, 0}, {1, 1, 1}, crate);
    auto* onBody = crate->AddComponent<Recorder>();
    auto* onPart = part->AddComponent<Recorder>();
    StepSeconds(1.5f);
    for (Recorder* r : {onBody, onPart}) {
        ASSERT_EQ(r->Count("collision enter"), 1);
        EXPECT_GT(r->Count("collision stay"), 0);
        EXPECT_EQ(r->enters[0].collider->name(), "Floor");
        EXPECT_EQ(r->enters[0].GetContact(0).thisCollider, part->GetComponent<BoxCollider>());
        EXPECT_NEAR(r->enters[0].GetContact(0).normal.y, 1, 1e-3f);
    }
    // Moving the parent carries the part along, so one step later the pair has ended for both.
    crate->transform().SetPosition({0, 5, 0});
    Step();
    EXPECT_EQ(onBody->Count("collision exit"), 1) << "lifted off the floor";
    EXPECT_EQ(onPart->Count("collision exit"), 1);
}

TEST_F(ContactTest, ASleepingBodyStopsReportingStaysUntilWoken) {
    Floor();
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    auto* recorder = crate->AddComponent<Recorder>();
    StepSeconds(4);
    // The rest depends on this: a body still awake would go on adding stays.
    ASSERT_TRUE(rb->isSleeping());
    const int stays = recorder->Count("collision stay");
    Step(10);
    EXPECT_EQ(recorder->Count("collision stay"), stays);
    // Sleep silences the pair without ending it, so listeners must not take missing stays for a
    // parting.
    EXPECT_EQ(recorder->Count("collision exit"), 0) << "still touching";
    rb->WakeUp();
    Step();
    // Waking resumes the old pair with a stay; a second enter would mean that it had been dropped.
    EXPECT_EQ(recorder->Count("collision stay"), stays + 1);
    EXPECT_EQ(recorder->Count("collision enter"), 1);
}

}  // namespace
}  // namespace engine::test
