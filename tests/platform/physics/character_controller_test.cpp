// The character controller on hand-built terrain: steps, slopes, walls, landing, and a
// light box pushed through the hit callback, as the player's controller pushes it.

#include <cmath>

#include "physics_fixture.h"

namespace engine::test {
namespace {

// Walks its object's controller like the player's controller does: a horizontal
// velocity, gravity while airborne, a small push down while grounded.
class Walker : public Component {
public:
    Vector3 velocity;
    float vertical = 0;
    std::int64_t landedAt = -1;

    void OnPhysicsStep() override {
        auto* cc = GetComponent<CharacterController>();
        const bool grounded = cc->isGrounded();
        vertical = grounded ? -2 : vertical - 9.81f * time().deltaTime();
        cc->Move((velocity + Vector3{0, vertical, 0}) * time().deltaTime());
        if (!grounded && cc->isGrounded() && landedAt < 0) landedAt = time().physicsStepCount();
    }
};

// Pushes what the controller runs into, as the player's controller does.
class Pusher : public Component {
public:
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        if (hit.controller->collisionFlags() == CollisionFlags::Below) return;
        if (!hit.rigidbody || hit.rigidbody->isKinematic()) return;
        hit.rigidbody->AddForceAtPosition(hit.controller->velocity() * 0.1f, hit.point, ForceMode::Impulse);
    }
};

constexpr float kSkin = 0.08f;  // the controller's default skin width

class ControllerTest : public PhysicsTest {
protected:
    // A controller standing on the floor at (x, z), capsule 2 high.
    CharacterController* Player(const std::string& name, float x, float z, float footHeight = 0) {
        GameObject* o = Placed(name, {x, 1 + kSkin + footHeight, z});
        o->SetLayer(Layers::Player);
        auto* cc = o->AddComponent<CharacterController>();
        o->AddComponent<Walker>();
        return cc;
    }
    static float Foot(const CharacterController* cc) { return cc->transform().position().y - 1; }
    // A slab sloping up along +x at `degrees`, its surface starting from the floor at x = 2.
    void Ramp(const std::string& name, float z, float degrees) {
        const float a = degrees * Mathf::Deg2Rad;
        const Vector3 along{std::cos(a), std::sin(a), 0};
        const Vector3 up{-std::sin(a), std::cos(a), 0};
        const Vector3 top = Vector3{2, 0, z} + along * 5;
        GameObject* ramp = Box(name, top - up * 0.1f, {10, 0.2f, 4});
        ramp->transform().SetRotation(Quaternion::AngleAxis(degrees, {0, 0, 1}));
    }
};

TEST_F(ControllerTest, ItClimbsStepsAndGentleSlopesButNotWallsOrSteepSlopes) {
    Floor();
    // One lane per case, side by side along z; each walker goes +x at 3 m/s.
    Box("Step", {4, 0.1f, 0}, {4, 0.2f, 4});  // lower than the step offset
    Ramp("Gentle", 10, 20);
    Box("Wall", {3, 2, 20}, {1, 4, 4});  // its face at x = 2.5
    Ramp("Steep", 30, 60);
    Box("Ledge", {4, 0.25f, 40}, {4, 0.5f, 4});  // higher than the step offset
    struct Lane {
        const char* name;
        float z;
        CharacterController* cc = nullptr;
    };
    Lane lanes[] = {{"OnStep", 0}, {"OnGentle", 10}, {"AtWall", 20}, {"AtSteep", 30}, {"AtLedge", 40}};
    for (Lane& lane : lanes) {
        lane.cc = Player(lane.name, 0, lane.z);
        lane.cc->GetComponent<Walker>()->velocity = {3, 0, 0};
    }
    Step(2);
    for (Lane& lane : lanes) EXPECT_TRUE(lane.cc->isGrounded()) << lane.name << " starts on the floor";
    StepSeconds(1.6f);

    CharacterController* onStep = lanes[0].cc;
    EXPECT_GT(onStep->transform().position().x, 3);
    EXPECT_NEAR(Foot(onStep), 0.2f + kSkin, 0.01f) << "up on the step";
    EXPECT_TRUE(onStep->isGrounded());

    CharacterController* onGentle = lanes[1].cc;
    const float x = onGentle->transform().position().x;
    EXPECT_GT(x, 4);
    // On a 20 degree slope the capsule's lowest point touches the slope below its axis.
    const float expected =
        (x - 2) * std::tan(20 * Mathf::Deg2Rad) + (0.5f + kSkin) / std::cos(20 * Mathf::Deg2Rad) - 0.5f;
    EXPECT_NEAR(Foot(onGentle), expected, 0.03f) << "walked up the slope";
    EXPECT_TRUE(onGentle->isGrounded());

    CharacterController* atWall = lanes[2].cc;
    EXPECT_NEAR(atWall->transform().position().x, 2.5f - 0.5f - kSkin, 0.01f) << "stopped a skin short of the wall";
    EXPECT_TRUE(HasAny(atWall->collisionFlags(), CollisionFlags::Sides));
    EXPECT_NEAR(atWall->velocity().x, 0, 1e-3f);
    EXPECT_NEAR(Foot(atWall), kSkin, 0.005f);

    CharacterController* atSteep = lanes[3].cc;
    EXPECT_LT(Foot(atSteep), kSkin + 0.05f) << "did not climb the steep slope";
    EXPECT_LT(atSteep->transform().position().x, 2.2f);
    EXPECT_TRUE(HasAny(atSteep->collisionFlags(), CollisionFlags::Sides));

    CharacterController* atLedge = lanes[4].cc;
    EXPECT_NEAR(atLedge->transform().position().x, 2 - 0.5f - kSkin, 0.02f)
        << "a ledge above the step offset is a wall";
    EXPECT_NEAR(Foot(atLedge), kSkin, 0.005f);
}

TEST_F(ControllerTest, ItFallsLandsAndReportsGroundedOnlyOnceItTouchesBelow) {
    Floor();
    CharacterController* cc = Player("Player", 0, 0, 2);
    auto* walker = cc->GetComponent<Walker>();
    Step();
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::None);
    StepSeconds(1.5f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);
    EXPECT_NEAR(Foot(cc), kSkin, 0.005f) << "a skin above the floor";
    // Two metres of free fall take sqrt(2 h / g) = 0.64 s.
    EXPECT_NEAR(static_cast<float>(walker->landedAt) * kStep, std::sqrt(2 * 2 / 9.81f), 3 * kStep);
    EXPECT_NEAR(cc->velocity().y, 0, 1e-3f) << "resting: the push down goes nowhere";

    cc->SetEnabled(false);
    const Vector3 before = cc->transform().position();
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(cc->transform().position(), before) << "a disabled controller does not move";
}

TEST_F(ControllerTest, ItPushesALightBoxThroughTheHitCallbackAndStaysInTriggers) {
    Floor();
    GameObject* box = Box("Crate", {3, 0.5f, 0}, {1, 1, 1});
    Rigidbody* crate = Body(box, 0.2f);
    GameObject* zone = Box("Zone", {1, 1, 0}, {1, 2, 4});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    CharacterController* cc = Player("Player", 0, 0);
    cc->gameObject().AddComponent<Pusher>();
    auto* recorder = cc->gameObject().AddComponent<Recorder>();
    cc->GetComponent<Walker>()->velocity = {3, 0, 0};
    StepSeconds(2);

    EXPECT_GT(crate->position().x, 4) << "shoved along";
    EXPECT_GT(cc->transform().position().x, 3);
    const ControllerColliderHit* crateHit = nullptr;
    for (const auto& hit : recorder->hits)
        if (hit.collider == box->GetComponent<BoxCollider>()) crateHit = &hit;
    ASSERT_NE(crateHit, nullptr);
    EXPECT_EQ(crateHit->rigidbody, crate);
    EXPECT_EQ(crateHit->controller, cc);
    EXPECT_NEAR(crateHit->moveDirection.x, 1, 1e-3f);
    EXPECT_GE(crateHit->moveLength, 0);
    EXPECT_NEAR(crateHit->normal.x, -1, 0.05f);
    EXPECT_GT(recorder->Count("controller hit"), 0);

    EXPECT_EQ(recorder->Count("trigger enter"), 1);
    EXPECT_EQ(recorder->Count("trigger exit"), 1);
    EXPECT_GT(recorder->Count("trigger stay"), 5);
}

}  // namespace
}  // namespace engine::test
