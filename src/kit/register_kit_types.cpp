// The kit has no component of its own that scene data places: the singleton base is
// registered through the types built on it. Kept so every subsystem has one entry point.
#include "platform/scene_io/type_registry.h"

void RegisterKitTypes(engine::TypeRegistry&) {}
