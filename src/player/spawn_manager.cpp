/*
 * Watches the player's health each frame and starts one respawn routine per death, while a
 * countdown runs beside it for the label. The routine waits, refills the health and moves the
 * player; OnUpdate then notices the living health, hides the panel and rearms for the next death.
 * The label's countdown and the routine's wait are separate clocks that both begin from `time`, so
 * the label only reports and never triggers the respawn.
 */
#include "player/spawn_manager.h"

#include <charconv>
#include <cmath>

#include "kit/spawn_point.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/devices/device_input.h"
#include "platform/physics/character_controller.h"
#include "platform/scene_io/type_registry.h"
#include "player/fp_controller.h"
#include "player/player_health.h"

namespace Halberd {

namespace {

constexpr std::string_view kPrefix = "Respawn after: ";

// The "#" number format: the nearest whole number, and nothing at all for 0.
void AppendWhole(std::string& out, float value) {
    // Halves round away from zero, so 2.5 gives "3" while 2.4 gives "2"; 0.4 becomes 0 and adds
    // nothing.
    const long long whole = std::llround(static_cast<double>(value));
    if (whole == 0) return;
    char buffer[24];
    // to_chars writes no terminator, so the text ends at result.ptr; 24 characters hold any 64-bit
    // number with its sign.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole);
    out.append(buffer, result.ptr);
}

}  // namespace

void SpawnManager::OnStart() {
    if (detachOnStart && transform().parent()) transform().SetParent(nullptr, true);
    // With a player set, this replaces a health given earlier through SetHealth; without one, that
    // health stays.
    if (player) health = player->GetComponent<IHealth>();
    audioSource = GetComponent<engine::AudioSource>();
    displayTime = time;
}

void SpawnManager::OnUpdate() {
    if (health && !health->IsAlive()) {
        // The routine is started on the first dead frame only; without this flag each further dead
        // frame would start another.
        if (!isCalled) {
            Spawn(time);
            isCalled = true;
        }
        // Runs on below zero, which is how ShowCountdown knows that the wait is over.
        displayTime -= runtime().time().deltaTime();
        ShowCountdown();
        if (panel && !panel->activeSelf()) panel->SetActive(true);
    } else if (panel && panel->activeSelf()) {
        // The panel being open marks the end of a death, so the countdown is rearmed once, not on
        // every living frame.
        panel->SetActive(false);
        isCalled = false;
        displayTime = time;
    }
}

void SpawnManager::ShowCountdown() {
    if (!message) return;
    text_.assign(kPrefix);
    // With autoSpawn a finished countdown is held at 0, leaving the bare prefix; without it, a
    // displayTime of -0.1 switches to the key prompt.
    if (autoSpawn || displayTime >= 0) {
        AppendWhole(text_, displayTime > 0 ? displayTime : 0.0f);
    } else {
        text_.append("Press the \"");
        text_.append(engine::KeyCodeName(spawnKey));
        text_.append("\" Key");
    }
    // Assigned only on a change: from 2.4 down to 1.6 the label reads "2" throughout and is not
    // touched.
    if (message->text != text_) message->text = text_;
}

// Returns at once, with the work left to the routine. It does not look at isCalled; that guard
// belongs to OnUpdate.
void SpawnManager::Spawn(float seconds) { StartRoutine(SpawnHandler(seconds)); }

engine::Routine SpawnManager::SpawnHandler(float seconds) {
    // The key is polled only after this wait, so a press during the countdown does not count.
    co_await engine::WaitForSeconds(seconds);
    while (!autoSpawn && !runtime().devices().GetKeyDown(spawnKey)) co_await engine::NextFrame();
    if (!health || !player) co_return;
    health->SetHealth(health->MaxHealth());

    // The shape is centred on this object, not on where the player died.
    const engine::Vector3 point = SpawnPoint::Pick(random(), shape, transform().position(), radius, lenght, weight);
    player->SetPositionAndRotation(point, engine::Quaternion::Euler(rotation));
    // Both resets follow the move, so they act on the player's new position and rotation.
    if (auto* playerHealth = player->GetComponent<PlayerHealth>()) playerHealth->ResetFallHeight();
    if (auto* controller = player->GetComponent<FPController>()) controller->ResetLook();

    if (audioSource && sound) audioSource->PlayOneShot(sound);
    doSpawn = false;
}

void SpawnManager::Register(engine::TypeRegistry& r) {
    r.Component<SpawnManager>("Halberd::SpawnManager")
        .Field("shape", &SpawnManager::shape)
        .Field("player", &SpawnManager::player)
        .Field("rotation", &SpawnManager::rotation)
        .Field("radius", &SpawnManager::radius)
        .Field("lenght", &SpawnManager::lenght)
        .Field("weight", &SpawnManager::weight)
        .Field("time", &SpawnManager::time)
        .Field("autoSpawn", &SpawnManager::autoSpawn)
        .Field("spawnKey", &SpawnManager::spawnKey)
        .Field("sound", &SpawnManager::sound)
        .Field("panel", &SpawnManager::panel)
        .Field("message", &SpawnManager::message)
        .Field("detachOnStart", &SpawnManager::detachOnStart)
        .Field("Shape", &SpawnManager::Shape, &SpawnManager::SetShape)
        .Field("Rotation", &SpawnManager::Rotation, &SpawnManager::SetRotation)
        .Field("Radius", &SpawnManager::Radius, &SpawnManager::SetRadius)
        .Field("Lenght", &SpawnManager::Lenght, &SpawnManager::SetLenght)
        .Field("Weight", &SpawnManager::Weight, &SpawnManager::SetWeight)
        .Field("SpawnTime", &SpawnManager::SpawnTime, &SpawnManager::SetSpawnTime)
        .Field("AutoSpawn", &SpawnManager::AutoSpawn, &SpawnManager::SetAutoSpawn)
        .Field("SpawnKey", &SpawnManager::SpawnKey, &SpawnManager::SetSpawnKey)
        .Field("Sound", &SpawnManager::Sound, &SpawnManager::SetSound)
        .Field("Message", &SpawnManager::Message, &SpawnManager::SetMessage)
        .Field("Health", &SpawnManager::Health, &SpawnManager::SetHealth)
        .Field("AudioSource", &SpawnManager::AudioSource, &SpawnManager::SetAudioSource)
        .ReadOnly("displayTime", &SpawnManager::displayTime)
        .ReadOnly("isCalled", &SpawnManager::isCalled)
        .Operation("Spawn", &SpawnManager::Spawn);
}

}  // namespace Halberd
