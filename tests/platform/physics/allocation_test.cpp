// Steady-state physics allocates nothing: once a world has warmed up, its steps (with
// contacts, triggers and a walking controller) and its queries never touch the heap,
// neither ours nor the library's.

#include <cmath>

#include "physics_fixture.h"
#include "support/allocation_counter.h"

namespace engine::test {
namespace {

// Counts callbacks without keeping anything.
class Tally : public Component {
public:
    // Enter, stay and exit are added into one number, enough to show that callbacks arrived at
    // all.
    int contacts = 0, triggers = 0, hits = 0;
    void OnCollisionEnter(const Collision&) override { ++contacts; }
    void OnCollisionStay(const Collision&) override { ++contacts; }
    void OnCollisionExit(const Collision&) override { ++contacts; }
    void OnTriggerEnter(Collider&) override { ++triggers; }
    void OnTriggerStay(Collider&) override { ++triggers; }
    void OnTriggerExit(Collider&) override { ++triggers; }
    void OnControllerColliderHit(const ControllerColliderHit&) override { ++hits; }
};

// Sweeps its kinematic body back and forth along x.
class Shuttle : public Component {
public:
    void OnPhysicsStep() override {
        // The sine keeps x between -6 and 6, while y and z stay as placed.
        const float t = time().fixedTime();
        transform().SetPosition({6 * std::sin(t), transform().position().y, transform().position().z});
    }
};

// Walks the controller to and fro against a wall.
class Pacer : public Component {
public:
    void OnPhysicsStep() override {
        auto* cc = GetComponent<CharacterController>();
        // The sign flips every pi / 2 = 1.57 s, time for about 6.3 m at 4 m/s. The wall's face is
        // 3.5 m from the start, so the first leg already runs into it.
        const float dir = std::sin(time().fixedTime() * 2) > 0 ? 1.0f : -1.0f;
        cc->Move(Vector3{4 * dir, -2, 0} * time().deltaTime());
    }
};

using AllocationTest = PhysicsTest;

TEST_F(AllocationTest, SteadyStepsAndQueriesAllocateNothing) {
    Floor();
    // Crates 0.9 wide stand 1 m apart from x = -9.5 to 9.5, in the shuttle's way.
    for (int i = 0; i < 20; ++i) {
        GameObject* crate = Box("Crate", {-9.5f + i, 0.5f, 0}, {0.9f, 0.9f, 0.9f});
        Body(crate);
        crate->AddComponent<Tally>();
    }
    GameObject* shuttle = Box("Shuttle", {0, 0.5f, 0}, {0.5f, 0.5f, 3});
    Body(shuttle)->SetIsKinematic(true);
    shuttle->AddComponent<Shuttle>();
    shuttle->AddComponent<Tally>();
    // Covers the middle of the row, so crates and the passing shuttle set off its trigger
    // callbacks.
    GameObject* volume = Box("Volume", {0, 1, 0}, {4, 2, 4});
    volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
    volume->AddComponent<Tally>();
    Box("Wall", {4, 1, 6}, {1, 2, 4});
    GameObject* player = Placed("Player", {0, 1.1f, 6});
    player->AddComponent<CharacterController>();
    player->AddComponent<Pacer>();
    auto* walker = player->AddComponent<Tally>();

    // Covers single hits, lists of hits, a sweep and overlaps; the answers are dropped because the
    // heap use is what counts.
    auto queries = [&] {
        RaycastHit hit;
        physics().Raycast({-12, 0.5f, 0}, {1, 0, 0}, hit, 30);
        physics().RaycastAll({-12, 0.5f, 0}, {1, 0, 0}, 30);
        physics().SphereCast({-12, 2, 0}, 0.3f, {1, -0.05f, 0}, hit, 30);
        physics().OverlapSphere({0, 0.5f, 0}, 3);
        physics().CheckSphere({0, 0.5f, 6}, 1);
    };
    // The warm-up runs the queries too, so that buffers they need have grown before the counting.
    for (int i = 0; i < 300; ++i) {
        Step();
        queries();
    }
    // This counter runs on from earlier work, so the difference is what is checked.
    const std::int64_t library = PhysicsWorld::libraryAllocationCount();
    long ours = 0;
    {
        CountAllocations count;
        for (int i = 0; i < 200; ++i) {
            Step();
            queries();
        }
        // Read inside the block, so the checks below are not counted.
        ours = count.count();
    }
    EXPECT_EQ(ours, 0) << "heap allocations in 200 steady frames";
    EXPECT_EQ(PhysicsWorld::libraryAllocationCount() - library, 0) << "by the physics library";
    // These guard against an empty success: a world where nothing touched would allocate nothing
    // either. The tallies include the warm-up.
    EXPECT_GT(volume->GetComponent<Tally>()->triggers, 0);
    EXPECT_GT(shuttle->GetComponent<Tally>()->contacts, 0);
    EXPECT_GT(walker->hits, 0);
}

}  // namespace
}  // namespace engine::test
