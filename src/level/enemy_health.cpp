/*
 * Fills a prop's health at start, then each frame passes the health ratio to a slider and reacts
 * to whatever value the health field now holds.
 */
#include "level/enemy_health.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void EnemyHealth::OnStart() {
    // Replaces any health value the scene data set.
    health = maxHealth;
    if (slider) slider->SetValue(CalculateHealth());
}

void EnemyHealth::OnUpdate() {
    if (slider) slider->SetValue(CalculateHealth());
    // The bar is only switched on here; healing back to full leaves it showing.
    if (health < maxHealth && healthBarUI) healthBarUI->SetActive(true);
    if (health <= 0) runtime().Destroy(&gameObject());
    if (health > maxHealth) health = maxHealth;
}

void EnemyHealth::Register(engine::TypeRegistry& r) {
    r.Component<EnemyHealth>("EnemyHealth")
        .Field("health", &EnemyHealth::health)
        .Field("maxHealth", &EnemyHealth::maxHealth)
        .Field("healthBarUI", &EnemyHealth::healthBarUI)
        .Field("slider", &EnemyHealth::slider)
        .ReadOnly("CalculateHealth", &EnemyHealth::CalculateHealth)
        .Operation("CalculateHealth", &EnemyHealth::CalculateHealth);
}
