/*
 * Picks the colour once, on creation: full hue range, saturation 1, brightness 0.5 to 1.
 */
#include "decor/fog_change.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void FogChange::OnCreate() { runtime().application().SetFogColor(random().ColorHSV(0, 1, 1, 1, 0.5f, 1)); }

void FogChange::Register(engine::TypeRegistry& r) { r.Component<FogChange>("FogChange"); }
