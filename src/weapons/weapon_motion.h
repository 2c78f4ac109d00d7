#pragma once
// Moves the held gun's model the way a gun in hand moves: a kick for each shot, a dip
// through the reload, up to the eye on the sight. The model is a child of the weapon
// object, so the sway and jump the animation system give the weapon itself add to it.
// - each shot kicks it back and up, and it settles again within a fraction of a second;
// - a reload dips it and rolls it over for exactly the reload system's time (the
//   magazine's or, for guns loaded round by round, the whole sequence's), then it is
//   back at rest;
// - while "Sight" is held it comes up to the middle of the view, in front of the eye.
// It reads the reload system (a shot is a bullet gone from the magazine) and the animation
// system's "Sight" flag on the same object; without them that motion stays still. The
// reload's `reloadSound` plays on the weapon's audio source as it starts and again as
// it ends (the magazine out, the magazine in).
//
//   {"type": "Halberd::WeaponMotion", "model": "GunRig3/FPSCamera/OssuaryRifle/Model"}

#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace Halberd {

class WeaponAnimationSystem;
class WeaponReloadSystem;

class WeaponMotion : public engine::Component {
public:
    engine::Ref<engine::Transform> model;
    float kickBack = 0.05f;                              // metres back per shot
    float kickAngle = 6;                                 // degrees up per shot
    float kickSettle = 14;                               // how fast a kick dies away, per second
    float reloadDrop = 0.14f;                            // metres down at the middle of a reload
    float reloadRoll = 35;                               // degrees rolled over at the middle of a reload
    engine::Vector3 sightOffset{-0.25f, 0.17f, -0.08f};  // from rest to in front of the eye
    float sightSpeed = 8;                                // fraction of the way per second
    std::shared_ptr<engine::AudioClip> reloadSound;      // as a reload starts and as it ends

    // 0..1 of each motion now (tests and the HUD may read them).
    float kick() const { return kick_; }
    float reloadProgress() const { return reloadTime_ > 0 ? reloadElapsed_ / reloadTime_ : 0; }
    float sight() const { return sight_; }

    void OnStart() override;
    void OnEnable() override;
    void OnLateUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    float ReloadLength();

    WeaponReloadSystem* reload_ = nullptr;
    WeaponAnimationSystem* animation_ = nullptr;
    engine::AudioSource* audio_ = nullptr;
    engine::Vector3 restPosition_;
    engine::Quaternion restRotation_;
    int lastBullets_ = 0;
    bool wasReloading_ = false;
    float kick_ = 0;
    float reloadElapsed_ = 0;
    float reloadTime_ = 0;
    float sight_ = 0;
};

}  // namespace Halberd
