#pragma once

namespace engine {
class TypeRegistry;
}

// Every type of the player folder: the rig's components and their enumerations.
void RegisterPlayerTypes(engine::TypeRegistry& registry);
