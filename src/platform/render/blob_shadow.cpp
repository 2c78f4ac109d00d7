/*
 * Puts the component on the shadow list of its runtime's scene lights when enabled and takes it
 * off when disabled; four public fields are registered by name with the type registry.
 */
#include "platform/render/blob_shadow.h"

#include "platform/render/scene_lights.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void BlobShadow::OnEnable() { SceneLights::Of(runtime()).shadows().Add(*this); }

void BlobShadow::OnDisable() { SceneLights::Of(runtime()).shadows().Remove(*this); }

void BlobShadow::Register(TypeRegistry& r) {
    r.Component<BlobShadow>("BlobShadow")
        .Field("radius", &BlobShadow::radius)
        .Field("strength", &BlobShadow::strength)
        .Field("groundHeight", &BlobShadow::groundHeight)
        .Field("fadeHeight", &BlobShadow::fadeHeight);
}

}  // namespace engine
