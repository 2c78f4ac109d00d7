/*
 * Keeps an image's fill amount within 0..1 and exposes its settings to scene data.
 */
#include "platform/ui/image.h"

#include "platform/math/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::Register(TypeRegistry& r) {
    // fillAmount is bound with its setter, so 1.5 from a scene is stored as 1.
    r.Component<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Field("textureOffset", &Image::textureOffset)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("maxAlpha", &Image::maxAlpha);
}

}  // namespace engine
