#pragma once
// Brings a dead player back: while the player's health is gone it shows the respawn
// panel with a countdown; after `time` seconds (and, without `autoSpawn`, a press of
// `spawnKey`) it refills the health and puts the player at a random point of its shape
// around itself, turned to `rotation`, with a sound.

#include <memory>
#include <string>

#include "kit/i_health.h"
#include "kit/spawn_shape.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/devices/key_code.h"
#include "platform/math/vector3.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class SpawnManager : public engine::Component {
public:
    SpawnShape shape = SpawnShape::Rectangle;
    engine::Ref<engine::Transform> player;
    engine::Vector3 rotation;  // Euler degrees of the player after a respawn
    float radius = 1;
    float lenght = 1;  // extent along z
    float weight = 1;  // extent along x
    float time = 0;    // seconds from death to the earliest respawn
    bool autoSpawn = false;
    engine::KeyCode spawnKey = engine::KeyCode::None;
    std::shared_ptr<engine::AudioClip> sound;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> message;
    // Leave the rig at start and stay where it was placed, so a rig that carries its
    // spawn manager respawns at its starting point rather than wherever it fell.
    bool detachOnStart = false;

    // --- properties ---------------------------------------------------------------------------
    SpawnShape Shape() const { return shape; }
    void SetShape(SpawnShape value) { shape = value; }
    const engine::Vector3& Rotation() const { return rotation; }
    void SetRotation(const engine::Vector3& value) { rotation = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    float Lenght() const { return lenght; }
    void SetLenght(float value) { lenght = value; }
    float Weight() const { return weight; }
    void SetWeight(float value) { weight = value; }
    float SpawnTime() const { return time; }
    void SetSpawnTime(float value) { time = value; }
    bool AutoSpawn() const { return autoSpawn; }
    void SetAutoSpawn(bool value) { autoSpawn = value; }
    engine::KeyCode SpawnKey() const { return spawnKey; }
    void SetSpawnKey(engine::KeyCode value) { spawnKey = value; }
    const std::shared_ptr<engine::AudioClip>& Sound() const { return sound; }
    void SetSound(const std::shared_ptr<engine::AudioClip>& value) { sound = value; }
    const engine::Ref<engine::Text>& Message() const { return message; }
    void SetMessage(const engine::Ref<engine::Text>& value) { message = value; }
    const engine::Ref<IHealth>& Health() const { return health; }
    void SetHealth(const engine::Ref<IHealth>& value) { health = value; }
    const engine::Ref<engine::AudioSource>& AudioSource() const { return audioSource; }
    void SetAudioSource(const engine::Ref<engine::AudioSource>& value) { audioSource = value; }

    void OnStart() override;
    void OnUpdate() override;
    virtual void Spawn(float time);
    virtual engine::Routine SpawnHandler(float time);

    static void Register(engine::TypeRegistry& r);

    engine::Ref<IHealth> health;
    engine::Ref<engine::AudioSource> audioSource;
    float displayTime = 0;
    bool isCalled = false;
    bool doSpawn = false;

private:
    void ShowCountdown();

    std::string text_;  // kept, so the countdown's frames rebuild it without allocating
};

}  // namespace Halberd
