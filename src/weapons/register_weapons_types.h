#pragma once
// Registers every weapon type with the registry: records, identifiers, the attack,
// reload and animation components, bullets, grenades, melee weapons and the crosshair.

namespace engine {
class TypeRegistry;
}

void RegisterWeaponsTypes(engine::TypeRegistry& registry);
