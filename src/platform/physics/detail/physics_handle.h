#pragma once
// A component's place in the physics world. A collider or rigid body holds one while it
// is in the world: made when it joins, freed (leaving the world) when it goes. It is
// move-only and opaque: what it points at lives inside the service.

namespace engine {
class PhysicsWorld;
}

namespace engine::detail {

struct ColliderRecord;
struct BodyRecord;
struct WorldImpl;

// Leave the world. `notify` sends the exit callbacks of the pairs it was part of.
void ReleaseRecord(PhysicsWorld& world, ColliderRecord* record, bool notify);
void ReleaseRecord(PhysicsWorld& world, BodyRecord* record, bool notify);

template <class Record>
class PhysicsHandle {
public:
    PhysicsHandle() = default;
    PhysicsHandle(PhysicsWorld& world, Record* record) : world_(&world), record_(record) {}
    PhysicsHandle(PhysicsHandle&& other) noexcept : world_(other.world_), record_(other.record_) { other.Forget(); }
    PhysicsHandle& operator=(PhysicsHandle&& other) noexcept {
        if (this != &other) {
            Reset(true);
            world_ = other.world_;
            record_ = other.record_;
            other.Forget();
        }
        return *this;
    }
    PhysicsHandle(const PhysicsHandle&) = delete;
    PhysicsHandle& operator=(const PhysicsHandle&) = delete;
    // A component freed without leaving first (it always leaves in OnDisable) goes quietly.
    ~PhysicsHandle() { Reset(false); }

    void Reset(bool notify = true) {
        if (!record_) return;
        Record* record = record_;
        PhysicsWorld* world = world_;
        Forget();
        ReleaseRecord(*world, record, notify);
    }
    // The world went first; nothing is left to free.
    void Forget() {
        world_ = nullptr;
        record_ = nullptr;
    }

    Record* get() const { return record_; }
    PhysicsWorld* world() const { return world_; }
    explicit operator bool() const { return record_ != nullptr; }

private:
    PhysicsWorld* world_ = nullptr;
    Record* record_ = nullptr;
};

using ColliderHandle = PhysicsHandle<ColliderRecord>;
using BodyHandle = PhysicsHandle<BodyRecord>;

}  // namespace engine::detail
