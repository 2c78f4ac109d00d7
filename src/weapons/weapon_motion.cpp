/*
 * Turns the reload system's counts and flag into motion by comparing them with the values kept
 * from the last frame: a changed flag is a reload starting or ending, a lower count is a shot.
 * OnStart has to read the rest pose before the first OnLateUpdate moves the model, since each
 * frame's pose is worked out afresh from it and errors never add up.
 */
#include "weapons/weapon_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"
#include "weapons/reload_type.h"
#include "weapons/weapon_animation_system.h"
#include "weapons/weapon_reload_system.h"

namespace Halberd {

void WeaponMotion::OnStart() {
    reload_ = GetComponent<WeaponReloadSystem>();
    animation_ = GetComponent<WeaponAnimationSystem>();
    audio_ = GetComponent<engine::AudioSource>();
    if (model) {
        restPosition_ = model->localPosition();
        restRotation_ = model->localRotation();
    }
    if (reload_) lastBullets_ = reload_->bulletCount;
}

// Taken out again: what changed while it was put away (an ammunition reward) is no shot.
void WeaponMotion::OnEnable() {
    // The null check covers an enable that comes before OnStart has looked up the reload system.
    if (reload_) lastBullets_ = reload_->bulletCount;
    kick_ = 0;
}

// As long as the reload system's own sequence: it waits this long before it refills.
float WeaponMotion::ReloadLength() {
    // Must be called before the refill, because both branches depend on the bullets left when the
    // reload began.
    if (reload_->reloadType == ReloadType::Sequential)
        return reload_->CalculateMaxTime(static_cast<float>(reload_->bulletCount),
                                         static_cast<float>(reload_->maxBulletCount), reload_->startTime,
                                         reload_->iterationTime);
    return reload_->bulletCount > 0 ? reload_->reloadTime : reload_->emptyReloadTime;
}

void WeaponMotion::OnLateUpdate() {
    if (!model) return;
    const float dt = time().deltaTime();
    if (reload_) {
        const bool reloading = reload_->isReloading;
        // Any change of the flag plays the sound, so one test serves both the start and the end.
        if (reloading != wasReloading_ && reloadSound && audio_) audio_->PlayOneShot(reloadSound);
        if (reloading && !wasReloading_) {
            reloadTime_ = ReloadLength();
            reloadElapsed_ = 0;
        }
        if (reloading) {
            // Held at the full length if the flag outlasts it: progress stays at 1, where the dip
            // is back to about zero.
            reloadElapsed_ = std::min(reloadElapsed_ + dt, reloadTime_);
        } else {
            reloadTime_ = 0;
            reloadElapsed_ = 0;
            // Set to 1, not added to, so rapid fire never kicks further than one shot does. A
            // refill raises the count and gives no kick.
            if (reload_->bulletCount < lastBullets_) kick_ = 1;
        }
        wasReloading_ = reloading;
        lastBullets_ = reload_->bulletCount;
    }
    // Exponential decay gives the same curve at any frame rate: with kickSettle 14, about a
    // quarter of the kick is left after 0.1 s.
    kick_ *= std::exp(-kickSettle * dt);
    const bool sighting = animation_ && animation_->StateValue("Sight");
    // Covers a share of the remaining distance, 0.16 of it for a 0.02 s frame at speed 8. The cap
    // at 1 stops a long frame from overshooting.
    sight_ += ((sighting ? 1.0f : 0.0f) - sight_) * std::min(1.0f, sightSpeed * dt);
    // A reload's motion rises and falls once over its length: half a sine.
    const float dip = std::sin(std::numbers::pi_v<float> * std::clamp(reloadProgress(), 0.0f, 1.0f));
    const engine::Vector3 offset = sightOffset * sight_ + engine::Vector3{0, -reloadDrop * dip, -kickBack * kick_};
    model->SetLocalPosition(restPosition_ + offset);
    model->SetLocalRotation(restRotation_ *
                            engine::Quaternion::Euler(-kickAngle * kick_ + 15 * dip, 0, reloadRoll * dip));
}

void WeaponMotion::Register(engine::TypeRegistry& r) {
    r.Component<WeaponMotion>("Halberd::WeaponMotion")
        .Field("model", &WeaponMotion::model)
        .Field("kickBack", &WeaponMotion::kickBack)
        .Field("kickAngle", &WeaponMotion::kickAngle)
        .Field("kickSettle", &WeaponMotion::kickSettle)
        .Field("reloadDrop", &WeaponMotion::reloadDrop)
        .Field("reloadRoll", &WeaponMotion::reloadRoll)
        .Field("sightOffset", &WeaponMotion::sightOffset)
        .Field("sightSpeed", &WeaponMotion::sightSpeed)
        .Field("reloadSound", &WeaponMotion::reloadSound)
        .ReadOnly("kick", &WeaponMotion::kick)
        .ReadOnly("reloadProgress", &WeaponMotion::reloadProgress)
        .ReadOnly("sight", &WeaponMotion::sight);
}

}  // namespace Halberd
