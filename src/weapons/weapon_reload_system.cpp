/*
 * Runs a reload as a timed routine: a press sets isReloading and picks a length, the routine waits
 * that long, then ReCalculateAmmo moves the bullets and the flag is cleared. The counts stay
 * untouched during the wait, so a reload cut short by hiding the weapon costs nothing.
 */
#include "weapons/weapon_reload_system.h"

#include <algorithm>

#include "input/u_input.h"
#include "platform/scene_io/type_registry.h"

namespace Halberd {

// Only the upper end is limited, so the maximum has to be set before the count.
void WeaponReloadSystem::SetBulletCount(int v) { bulletCount = std::min(v, maxBulletCount); }
void WeaponReloadSystem::SetClipCount(int v) { clipCount = std::min(v, maxClipCount); }

void WeaponReloadSystem::OnStart() {
    if (LevelFailed) LevelFailed->SetActive(false);
}

void WeaponReloadSystem::OnUpdate() {
    if (!UInput::GetButtonDown("Reload") || clipCount < 0) return;
    isReloading = true;
    switch (reloadType) {
        case ReloadType::Default: DefaultReload(); break;
        case ReloadType::Sequential: SequentialReload(); break;
    }
}

void WeaponReloadSystem::OnDisable() {
    // Putting the weapon away (hiding it) ends its reload sequences without moving
    // bullets. Left set, the flag would keep the weapon from firing until another full
    // reload. A component merely switched off keeps its sequences running.
    if (gameObject().activeInHierarchy()) return;
    // With no sequence under way the flag is left as it is, since it can also be set from outside
    // through SetIsReloading.
    if (running_ > 0) isReloading = false;
    running_ = 0;
}

void WeaponReloadSystem::DefaultReload() { StartRoutine(Reload(bulletCount >= 1 ? reloadTime : emptyReloadTime)); }

void WeaponReloadSystem::SequentialReload() {
    StartRoutine(Reload(CalculateMaxTime(static_cast<float>(bulletCount), static_cast<float>(maxBulletCount), startTime,
                                         iterationTime)));
}

float WeaponReloadSystem::CalculateMaxTime(float bullets, float maxBullets, float start, float iteration) {
    // With 12 of 30 bullets, a start of 0.5 and 0.1 per bullet this gives 18 * 0.1 + 0.5 = 2.3 s.
    // The number of spare bullets plays no part.
    return (maxBullets - bullets) * iteration + start;
}

engine::Routine WeaponReloadSystem::Reload(float time) {
    ++running_;
    co_await engine::WaitForSeconds(time);
    --running_;
    // The refill comes before the flag is cleared, with no wait between, so code that sees the
    // reload ended also sees the new counts.
    ReCalculateAmmo();
    isReloading = false;
}

void WeaponReloadSystem::ReCalculateAmmo() {
    // With 12 of 30 in the magazine, 18 are needed: 7 spares give 19 and leave 0, while 50 spares
    // give 30 and leave 32. The sum of both counts stays the same.
    const int needed = maxBulletCount - bulletCount;
    if (clipCount < needed) {
        bulletCount += clipCount;
        clipCount = 0;
    } else {
        bulletCount = maxBulletCount;
        clipCount -= needed;
    }
}

void WeaponReloadSystem::Register(engine::TypeRegistry& r) {
    // Fields are bound to the members themselves, so counts loaded from a record do not pass
    // through the capping setters.
    r.Component<WeaponReloadSystem>("Halberd::WeaponReloadSystem")
        .Field("reloadType", &WeaponReloadSystem::reloadType)
        .Field("bulletCount", &WeaponReloadSystem::bulletCount)
        .Field("clipCount", &WeaponReloadSystem::clipCount)
        .Field("maxBulletCount", &WeaponReloadSystem::maxBulletCount)
        .Field("maxClipCount", &WeaponReloadSystem::maxClipCount)
        .Field("reloadTime", &WeaponReloadSystem::reloadTime)
        .Field("emptyReloadTime", &WeaponReloadSystem::emptyReloadTime)
        .Field("startTime", &WeaponReloadSystem::startTime)
        .Field("iterationTime", &WeaponReloadSystem::iterationTime)
        .Field("LevelFailed", &WeaponReloadSystem::LevelFailed)
        .ReadOnly("isReloading", &WeaponReloadSystem::isReloading)
        .ReadOnly("BulletsIsEmpty", &WeaponReloadSystem::BulletsIsEmpty)
        .ReadOnly("ClipsIsEmpty", &WeaponReloadSystem::ClipsIsEmpty)
        .Operation("SetBulletCount", &WeaponReloadSystem::SetBulletCount)
        .Operation("SetClipCount", &WeaponReloadSystem::SetClipCount)
        .Operation("ReCalculateAmmo", &WeaponReloadSystem::ReCalculateAmmo)
        .Operation("CalculateMaxTime", &WeaponReloadSystem::CalculateMaxTime);
}

}  // namespace Halberd
