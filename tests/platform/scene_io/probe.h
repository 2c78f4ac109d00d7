/*
 * Declares sample assets and a sample component, and puts them into the shared type registry.
 * Tests call RegisterProbeTypes first, then reach the members by name through the registry, and
 * read the same public members directly to see what a decode, a copy or a call has done.
 */
#pragma once
// A component with one field of each kind the registry knows, for the scene-data tests.

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/scene_io/asset_database.h"
#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/type_registry.h"

namespace engine::test {

// The values leave a gap, so the second name stands for 3 and not 1; data holds the name, not the
// number.
enum class Mood { Calm = 0, Angry = 3 };

struct Clip : Asset {
    float length = 0;
};

// An asset naming others, as ammunition names its hit sounds.
struct Playlist : Asset {
    std::vector<std::shared_ptr<Clip>> clips;
};

struct Probe : Component {
    int count = 0;
    float speed = 1.5f;
    bool armed = false;
    std::string label;
    Mood mood = Mood::Calm;
    Vector3 offset;
    Color tint = Color::white();
    AnimationCurve curve;
    Ref<GameObject> target;
    // Data names an object here, and the reference resolves to the Probe on it; an object without
    // one is refused.
    Ref<Probe> partner;
    std::shared_ptr<Clip> clip;
    std::vector<int> numbers;
    Event<> onFire;
    // One value for the whole process: what a test sets here is still set when the next test runs.
    static inline int shared = 0;
    int created = 0;  // run-time: not registered as data
    int fired = 0;

    int Health() const { return health_; }
    // Negative health becomes 0, so SetHealth(-4) stores 0. Data writes "Health" through this
    // setter too, which keeps health_ from going below 0.
    void SetHealth(int h) { health_ = h < 0 ? 0 : h; }
    bool IsAlive() const { return health_ > 0; }
    void Fire() { ++fired; }
    void Add(int n) { count += n; }
    int Sum(int a, int b) const { return a + b; }
    void Aim(GameObject* at) { target = at; }
    static int Twice(int n) { return 2 * n; }
    // The view must point at text that lives until the call returns, so the decoded argument has
    // to be held that long.
    bool Named(std::string_view n) const { return label == n; }
    // Counting the calls lets tests tell an object that has been created from one whose fields are
    // merely set.
    void OnCreate() override { ++created; }

    static void Register(TypeRegistry& r) {
        r.Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        r.Asset<Clip>("Clip").Field("length", &Clip::length);
        r.Asset<Playlist>("Playlist").Field("clips", &Playlist::clips);
        r.Component<Probe>("Probe")
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("armed", &Probe::armed)
            .Field("label", &Probe::label)
            .Field("mood", &Probe::mood)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("curve", &Probe::curve)
            .Field("target", &Probe::target)
            .Field("partner", &Probe::partner)
            .Field("clip", &Probe::clip)
            .Field("numbers", &Probe::numbers)
            .Field("onFire", &Probe::onFire)
            .Field("Health", &Probe::Health, &Probe::SetHealth)
            .ReadOnly("IsAlive", &Probe::IsAlive)
            .ReadOnly("fired", &Probe::fired)
            .StaticField("shared", &Probe::shared)
            .Operation("Fire", &Probe::Fire)
            .Operation("Add", &Probe::Add)
            .Operation("Sum", &Probe::Sum)
            .Operation("Aim", &Probe::Aim)
            .Operation("Named", &Probe::Named)
            .StaticOperation("Twice", &Probe::Twice);
    }

private:
    // Private, so the registry and the tests can change it only through SetHealth.
    int health_ = 10;
};

// Fixtures call this before each of their tests, so the same types are registered again and again
// in one process.
inline void RegisterProbeTypes() {
    RegisterEngineTypes(TypeRegistry::Instance());
    Probe::Register(TypeRegistry::Instance());
}

}  // namespace engine::test
