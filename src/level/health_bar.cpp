/*
 * Moves a slider in answer to calls. The health figure is static, so TakeDamaging lowers the
 * number all bars share but moves only its own slider. SetMaxHealth and SetHealth change the
 * slider alone.
 */
#include "level/health_bar.h"

#include <string>

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

// Each bar that starts refills the shared figure for all of them.
void HealthBar::OnStart() { currentHealth = maxHealth; }

void HealthBar::SetMaxHealth(int Health) {
    if (!slider) return;
    slider->SetMaxValue(static_cast<float>(Health));
    slider->SetValue(static_cast<float>(Health));
}

void HealthBar::SetHealth(int Health) {
    if (slider) slider->SetValue(static_cast<float>(Health));
}

void HealthBar::TakeDamaging(int damage) {
    // Not held at zero: with 10 left, damage of 25 stores -15.
    currentHealth -= damage;
    log().Info("HealthBar: health " + std::to_string(currentHealth));
    if (!slider) return;
    slider->SetValue(static_cast<float>(currentHealth));
    log().Info("HealthBar: slider " + std::to_string(slider->value()));
}

void HealthBar::Register(engine::TypeRegistry& r) {
    r.Component<HealthBar>("HealthBar")
        .Field("slider", &HealthBar::slider)
        .StaticField("maxHealth", &HealthBar::maxHealth)
        .StaticField("currentHealth", &HealthBar::currentHealth)
        .Operation("SetMaxHealth", &HealthBar::SetMaxHealth)
        .Operation("SetHealth", &HealthBar::SetHealth)
        .Operation("TakeDamaging", &HealthBar::TakeDamaging);
}
