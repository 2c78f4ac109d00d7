/*
 * Works out what the bot can see by narrowing a list in stages. Now and then the scene is searched
 * by tag for candidates; each look then drops those that are gone, inactive, dead, off the screen
 * or hidden from a ray, and keeps the rest with their aim points. The crosshair test uses none of
 * these lists and casts its own ray, with the same layer mask.
 */
#include "bot/bot_eyes.h"

#include "ai/ai_health.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"

namespace {

constexpr const char* kSkullTag = "Skull";
constexpr const char* kSoldierTag = "Enemy";
// A soldier is aimed at the chest, this far above its feet.
constexpr float kChestHeight = 1.2f;
constexpr float kSightRange = 80;
constexpr size_t kRoom = 64;

// Climbs from the collider that was hit through its parents, so a hit on a child part counts as a
// hit on the thing itself.
bool IsOrUnder(const engine::Transform& hit, const engine::GameObject& thing) {
    for (const engine::Transform* at = &hit; at; at = at->parent())
        if (&at->gameObject() == &thing) return true;
    return false;
}

// Only soldiers can be dead here; one without a health component counts as alive.
bool Alive(const engine::GameObject& thing) {
    if (!thing.CompareTag(kSoldierTag)) return true;
    const auto* health = thing.GetComponent<Halberd::AI::AIHealth>();
    return !health || health->IsAlive();
}

}  // namespace

BotEyes::BotEyes(engine::Runtime& runtime) : runtime_(runtime) {
    gathered_.reserve(kRoom);
    candidates_.reserve(kRoom);
    seen_.reserve(kRoom);
    // The eye looks past its own body.
    mask_ = engine::Layers::DefaultRaycastLayers & ~engine::Layers::GetMask("Player");
}

// Setting looks_ back to 0 makes the next look gather at once. Left at 3, it would go seven looks
// with no candidates.
void BotEyes::Forget() {
    candidates_.clear();
    seen_.clear();
    looks_ = 0;
}

void BotEyes::Gather() {
    gathered_.clear();
    runtime_.FindGameObjectsWithTag(kSkullTag, gathered_);
    runtime_.FindGameObjectsWithTag(kSoldierTag, gathered_);
    candidates_.clear();
    // Raw pointers serve only within this call; what is kept over frames becomes a reference.
    // Candidates beyond the reserved room are dropped rather than growing the list.
    for (engine::GameObject* thing : gathered_)
        if (candidates_.size() < candidates_.capacity()) candidates_.emplace_back(thing);
}

void BotEyes::Look(const engine::Camera& camera) {
    if (looks_++ % kGatherEvery == 0) Gather();
    seen_.clear();
    const engine::Vector3 eye = camera.transform().position();
    for (const auto& ref : candidates_) {
        engine::GameObject* thing = ref.get();
        if (!thing || !thing->activeInHierarchy() || !Alive(*thing)) continue;
        const bool soldier = thing->CompareTag(kSoldierTag);
        engine::Vector3 point = thing->transform().position();
        if (soldier) point.y += kChestHeight;
        const engine::Vector3 view = camera.WorldToViewportPoint(point);
        // The depth test is needed as well: a point behind the camera can still project to x and y
        // between 0 and 1.
        if (view.z <= 0 || view.x < 0 || view.x > 1 || view.y < 0 || view.y > 1) continue;
        if (!Visible(eye, *thing, point)) continue;
        seen_.push_back({thing, point, engine::Vector3::Distance(eye, point), soldier});
    }
}

bool BotEyes::Visible(const engine::Vector3& eye, const engine::GameObject& thing, const engine::Vector3& point) const {
    const engine::Vector3 toward = point - eye;
    const float distance = toward.magnitude();
    if (distance > kSightRange) return false;
    engine::RaycastHit hit;
    auto& physics = engine::PhysicsWorld::Of(runtime_);
    // The ray runs half a unit past the point, to reach a collider whose surface lies slightly
    // behind it. For a skull 10 away it is 10.5 long; a wall at 6 is hit first and fails the check
    // below. Hitting nothing also means not seen.
    if (!physics.Raycast(eye, toward, hit, distance + 0.5f, mask_, engine::QueryTriggerInteraction::Ignore))
        return false;
    return hit.collider && IsOrUnder(hit.collider->transform(), thing);
}

bool BotEyes::CrosshairOnTarget(const engine::Camera& camera) const {
    const engine::Transform& view = camera.transform();
    engine::RaycastHit hit;
    auto& physics = engine::PhysicsWorld::Of(runtime_);
    if (!physics.Raycast(view.position(), view.forward(), hit, kSightRange, mask_,
                         engine::QueryTriggerInteraction::Ignore) ||
        !hit.collider)
        return false;
    // The tag may sit on a parent of the collider, so the whole chain is searched.
    for (const engine::Transform* at = &hit.collider->transform(); at; at = at->parent()) {
        const engine::GameObject& o = at->gameObject();
        if (o.CompareTag(kSkullTag) || o.CompareTag(kSoldierTag)) return true;
    }
    return false;
}
