#pragma once
// A weapon's ammunition: bullets in the magazine and spare bullets, with a maximum of
// each, and the reload that moves spare bullets in when "Reload" is pressed. It also
// holds the level's out-of-ammunition panel, hidden at start and shown by the attack
// system when both counts run out.
//
// Every press starts a reload, whatever the counts and even during one already running;
// each reload that ends tops the magazine up again (a full one changes nothing).

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "weapons/reload_type.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class WeaponReloadSystem : public engine::Component {
public:
    // --- settings and counts, from the weapon template -----------------------------------------
    ReloadType reloadType = ReloadType::Default;
    int bulletCount = 0;  // in the magazine
    int clipCount = 0;    // spare bullets (bullets, not magazines)
    int maxBulletCount = 0;
    int maxClipCount = 0;
    float reloadTime = 0;       // Default, with a bullet still in the magazine
    float emptyReloadTime = 0;  // Default, with the magazine empty
    float startTime = 0;        // Sequential: fixed part
    float iterationTime = 0;    // Sequential: per missing bullet
    bool isReloading = false;
    engine::Ref<engine::GameObject> LevelFailed;  // the level's out-of-ammunition panel

    // --- properties ------------------------------------------------------------------------------
    ReloadType W_ReloadType() const { return reloadType; }
    void SetW_ReloadType(ReloadType v) { reloadType = v; }
    int BulletCount() const { return bulletCount; }
    void SetBulletCount(int v);  // stores at most maxBulletCount
    int ClipCount() const { return clipCount; }
    void SetClipCount(int v);  // stores at most maxClipCount
    int MaxBulletCount() const { return maxBulletCount; }
    void SetMaxBulletCount(int v) { maxBulletCount = v; }
    int MaxClipCount() const { return maxClipCount; }
    void SetMaxClipCount(int v) { maxClipCount = v; }
    bool IsReloading() const { return isReloading; }
    void SetIsReloading(bool v) { isReloading = v; }
    bool BulletsIsEmpty() const { return bulletCount <= 0; }
    bool ClipsIsEmpty() const { return clipCount < 0; }  // false at 0, as the HUD has always read it

    // --- operations ---------------------------------------------------------------------------------
    virtual void ReCalculateAmmo();
    virtual void DefaultReload();
    virtual void SequentialReload();
    virtual float CalculateMaxTime(float bulletCount, float maxBulletCount, float startTime, float iterationTime);
    engine::Routine Reload(float time);

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    static void Register(engine::TypeRegistry& r);

private:
    int running_ = 0;  // reload sequences under way
};

}  // namespace Halberd
