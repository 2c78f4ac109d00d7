#pragma once
// Physics tests: a runtime whose every frame is exactly one physics step (0.02 s), and
// helpers that build hand-placed scenes out of colliders and bodies.

#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "support/world_fixture.h"

namespace engine::test {

// Writes down every physics callback its object receives.
class Recorder : public Component {
public:
    struct Entry {
        std::string what;   // "collision enter", "trigger stay", "controller hit"...
        std::string other;  // the other side's object
        std::int64_t step = 0;
    };
    std::vector<Entry> entries;
    std::vector<Collision> enters;  // every collision enter, as received
    std::vector<ControllerColliderHit> hits;

    // Matches the whole string, so a misspelt name gives 0 rather than an error; use the exact
    // texts passed to Note below.
    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what;
        return n;
    }

    void OnCollisionEnter(const Collision& c) override {
        Note("collision enter", c.gameObject->name());
        enters.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { Note("collision stay", c.gameObject->name()); }
    void OnCollisionExit(const Collision& c) override { Note("collision exit", c.gameObject->name()); }
    void OnTriggerEnter(Collider& other) override { Note("trigger enter", other.name()); }
    void OnTriggerStay(Collider& other) override { Note("trigger stay", other.name()); }
    void OnTriggerExit(Collider& other) override { Note("trigger exit", other.name()); }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        Note("controller hit", hit.gameObject->name());
        hits.push_back(hit);
    }

private:
    // The step count is read at the moment of the callback, so entries from one physics step share
    // a number and stay in the order they arrived.
    void Note(const char* what, const std::string& other) {
        entries.push_back({what, other, runtime().time().physicsStepCount()});
    }
};

class PhysicsTest : public WorldFixture {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsTest() { frameTime = kStep; }

    PhysicsWorld& physics() { return PhysicsWorld::Of(runtime()); }

    GameObject* Placed(const std::string& name, const Vector3& position, GameObject* parent = nullptr) {
        GameObject* o = Make(name, parent);
        o->transform().SetPosition(position);
        return o;
    }
    GameObject* Ball(const std::string& name, const Vector3& position, float radius, GameObject* parent = nullptr) {
        GameObject* o = Placed(name, position, parent);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        return o;
    }
    // A floor whose top is at y = 0.
    GameObject* Floor(float halfSize = 50) { return Box("Floor", {0, -0.5f, 0}, {2 * halfSize, 1, 2 * halfSize}); }
    Rigidbody* Body(GameObject* o, float mass = 1, bool gravity = true) {
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(gravity);
        return rb;
    }
};

}  // namespace engine::test
