#pragma once
// The heads-up display: the player's health as a percentage and a bar, the held
// weapon's magazine and reserve, its name and picture, and a free message panel. It
// polls the player every frame and rewrites a label only when its text changes.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "weapons/i_inventory.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {
class PlayerHealth;
}

namespace Halberd::UI {

class HUDManager : public engine::Component {
public:
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Scrollbar> healthSlider;  // optional
    engine::Ref<engine::Text> healthCount;        // optional
    engine::Ref<engine::Text> bulletCount;
    engine::Ref<engine::Text> clipCount;
    engine::Ref<engine::Text> weaponName;
    std::shared_ptr<engine::Sprite> weaponImage;  // offered to the screen; the HUD draws nothing with it
    engine::Ref<engine::GameObject> root;         // the message panel; optional
    engine::Ref<engine::Text> message;

    void ShowMessage(const std::string& text);
    void HideMessage();

    engine::Text* HealthCount() const { return healthCount.get(); }
    void SetHealthCount(engine::Text* text) { healthCount = text; }
    engine::Text* BulletCount() const { return bulletCount.get(); }
    void SetBulletCount(engine::Text* text) { bulletCount = text; }
    engine::Text* ClipCount() const { return clipCount.get(); }
    void SetClipCount(engine::Text* text) { clipCount = text; }
    engine::Text* WeaponName() const { return weaponName.get(); }
    void SetWeaponName(engine::Text* text) { weaponName = text; }
    const std::shared_ptr<engine::Sprite>& WeaponImage() const { return weaponImage; }
    void SetWeaponImage(std::shared_ptr<engine::Sprite> image) { weaponImage = std::move(image); }

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

    int lastHealth = 0;
    engine::Ref<IInventory> inventory;
    engine::Ref<PlayerHealth> health;

private:
    std::string scratch_;  // kept, so steady frames build their texts without allocating
};

}  // namespace Halberd::UI
