/*
 * Picks and plays footstep clips by surface name. One overload casts a ray down from the player,
 * turns the material it meets into a name and hands over to the other, which does the playing; a
 * caller that already knows the name goes straight to the second.
 */
#include "player/footsteps_sound_system.h"

#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace Halberd {

void FootstepsSoundSystem::Play(std::span<const FootstepSurface> surfaceList, const engine::Transform& player,
                                engine::AudioSource* audioSource) {
    engine::Runtime& runtime = player.runtime();
    engine::RaycastHit hit;
    // The ray has no length limit, so it finds ground at any depth; whether the player stands on
    // it is for the caller to check. With nothing below, no sound plays.
    if (!engine::PhysicsWorld::Of(runtime).Raycast(player.position(), engine::Vector3::down(), hit,
                                                   engine::Mathf::Infinity, engine::Layers::DefaultRaycastLayers,
                                                   engine::QueryTriggerInteraction::Ignore))
        return;
    const auto& material = hit.collider ? hit.collider->sharedMaterial() : nullptr;
    Play(surfaceList, material ? std::string_view(material->name) : kNotDefined, audioSource);
}

void FootstepsSoundSystem::Play(std::span<const FootstepSurface> climbSurfaceList, std::string_view surfaceName,
                                engine::AudioSource* audioSource) {
    if (!audioSource) return;
    if (surfaceName.empty()) surfaceName = kNotDefined;
    engine::Random& random = audioSource->random();
    for (const FootstepSurface& surface : climbSurfaceList) {
        if (surface.SurfaceName != surfaceName || surface.FootStepsSound.empty()) continue;
        // Relies on Range leaving out its upper bound: three clips give 0, 1 or 2. Empty lists are
        // skipped above because they have no valid index.
        const int pick = random.Range(0, static_cast<int>(surface.FootStepsSound.size()));
        audioSource->PlayOneShot(surface.FootStepsSound[static_cast<std::size_t>(pick)]);
    }
}

}  // namespace Halberd
