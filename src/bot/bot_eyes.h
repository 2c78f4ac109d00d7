#pragma once
// What the bot sees from the camera: the skulls and soldiers inside the view whose
// centre a ray from the eye reaches with nothing in between. Things behind walls, the
// witch or the edge of the screen are not seen, whatever the scene holds.

#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace engine {
class Camera;
class GameObject;
class Runtime;
}  // namespace engine

// Held over the frames until the next look: the thing may be destroyed in between, so
// it is held by reference and reads null once gone.
struct SeenThing {
    engine::Ref<engine::GameObject> object;
    engine::Vector3 point;  // where the bot aims: the skull's centre, a soldier's chest
    float distance = 0;
    bool soldier = false;
};

class BotEyes {
public:
    explicit BotEyes(engine::Runtime& runtime);

    // Looks again from `camera`. The list of things that could be looked for is
    // gathered afresh every `kGatherEvery` looks (the scene's contents change slowly).
    void Look(const engine::Camera& camera);
    void Forget();

    const std::vector<SeenThing>& seen() const { return seen_; }
    // What the crosshair is on: a ray along the view from the eye hits a skull or a soldier.
    bool CrosshairOnTarget(const engine::Camera& camera) const;

    static constexpr int kGatherEvery = 10;

private:
    void Gather();
    bool Visible(const engine::Vector3& eye, const engine::GameObject& thing, const engine::Vector3& point) const;

    engine::Runtime& runtime_;
    std::vector<engine::GameObject*> gathered_;
    std::vector<engine::Ref<engine::GameObject>> candidates_;
    std::vector<SeenThing> seen_;
    int looks_ = 0;
    int mask_ = 0;
};
