/*
 * Mirrors the player's health and held weapon into labels. OnStart looks up the inventory and
 * health components once on the player object, and OnUpdate then reads them each frame. Health is
 * redrawn only when it differs from lastHealth, while the weapon part is worked out anew every
 * frame. The label texts with numbers are built in the shared scratch_ string and go through
 * SetText. The message panel is separate and changes only through ShowMessage and HideMessage.
 */
#include "player/hud_manager.h"

#include <charconv>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"
#include "player/player_health.h"
#include "weapons/weapon_identifier.h"
#include "weapons/weapon_reload_system.h"

namespace Halberd::UI {

namespace {

// A null label is skipped here, so callers may pass optional labels unchecked.
void SetText(engine::Text* label, std::string_view text) {
    if (label && label->text != text) label->text.assign(text);
}

// The "#" number format: the nearest whole number, nothing at all for 0.
void AppendWhole(std::string& out, double value) {
    // Halves round away from zero: 37.5 appends "38", while 0.4 becomes 0 and appends nothing.
    const long long whole = std::llround(value);
    if (whole == 0) return;
    // The longest 64-bit value takes 20 characters with its sign, so the conversion always fits.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole);
    out.append(buffer, result.ptr);
}

void AppendInt(std::string& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

void HUDManager::OnStart() {
    if (player) {
        inventory = player->GetComponent<IInventory>();
        health = player->GetComponent<PlayerHealth>();
    }
    // Seeding with the current value means the health widgets keep their initial look until health
    // first changes.
    if (health) lastHealth = health->Health();
}

void HUDManager::OnUpdate() {
    if (health && health->Health() != lastHealth) {
        // With no maximum there is no fraction to show: 0, not a division by zero.
        const int maxHealth = health->MaxHealth();
        // Dividing 100.0 first keeps the arithmetic in double: 30 of 80 gives 1.25 * 30 = 37.5,
        // shown as "38%", while the bar gets the unrounded 0.375.
        const double percent = maxHealth == 0 ? 0.0 : 100.0 / maxHealth * health->Health();
        if (healthCount) {
            scratch_.clear();
            AppendWhole(scratch_, percent);
            scratch_.push_back('%');
            SetText(healthCount.get(), scratch_);
        }
        if (healthSlider) healthSlider->SetSize(static_cast<float>(percent / 100.0));
        lastHealth = health->Health();
    }

    engine::Transform* held = inventory ? inventory->GetActiveWeapon() : nullptr;
    // Empty hands, or no inventory at all, show placeholders and stop here, because everything
    // below dereferences held.
    if (!held) {
        SetText(bulletCount.get(), "--");
        SetText(clipCount.get(), "----");
        SetText(weaponName.get(), "Hands");
        return;
    }
    if (const auto* reload = held->GetComponent<WeaponReloadSystem>()) {
        if (bulletCount) {
            // scratch_ still holds the previous text, so it must be cleared before each use;
            // SetText copies it out before the next one.
            scratch_.clear();
            AppendInt(scratch_, reload->BulletCount());
            SetText(bulletCount.get(), scratch_);
        }
        if (clipCount) {
            scratch_.clear();
            AppendInt(scratch_, reload->ClipCount());
            SetText(clipCount.get(), scratch_);
        }
    }
    // A weapon object without an identifier has no name or picture to show.
    const WeaponIdentifier* identifier = held->GetComponent<WeaponIdentifier>();
    if (!identifier || !identifier->weapon) return;
    SetText(weaponName.get(), identifier->weapon->displayName);
    if (weaponImage != identifier->weapon->image) weaponImage = identifier->weapon->image;
}

// Without a panel the text is dropped, even if a message label is set.
void HUDManager::ShowMessage(const std::string& text) {
    if (!root) return;
    root->SetActive(true);
    SetText(message.get(), text);
}

void HUDManager::HideMessage() {
    if (!root) return;
    root->SetActive(false);
    SetText(message.get(), "");
}

void HUDManager::Register(engine::TypeRegistry& r) {
    r.Component<HUDManager>("Halberd::UI::HUDManager")
        .Field("player", &HUDManager::player)
        .Field("healthSlider", &HUDManager::healthSlider)
        .Field("healthCount", &HUDManager::healthCount)
        .Field("bulletCount", &HUDManager::bulletCount)
        .Field("clipCount", &HUDManager::clipCount)
        .Field("weaponName", &HUDManager::weaponName)
        .Field("weaponImage", &HUDManager::weaponImage)
        .Field("root", &HUDManager::root)
        .Field("message", &HUDManager::message)
        .ReadOnly("lastHealth", &HUDManager::lastHealth)
        .Operation("ShowMessage", &HUDManager::ShowMessage)
        .Operation("HideMessage", &HUDManager::HideMessage);
}

}  // namespace Halberd::UI
