#pragma once
// A scene's light: one directional light (the sun through a grate, a torch-lit haze),
// the ambient light, and how far fog reaches. One per scene; the first one enabled
// wins. The fog colour and the fog switch are the application's (fog changes at run
// time go through them).
//
//   {"name": "Lighting", "components": [{"type": "RenderSettings", "lightAngles": [50, -30, 0]}]}

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace engine {

class TypeRegistry;

class RenderSettings final : public Component {
public:
    Color ambientColor{0.32f, 0.30f, 0.34f, 1};
    Color lightColor{1.0f, 0.94f, 0.84f, 1};
    float lightIntensity = 1.0f;
    Vector3 lightAngles{50, -30, 0};           // Euler degrees: the light shines along forward()
    float fogStart = 10;                       // metres from the camera where fog begins
    float fogEnd = 60;                         // where it hides everything
    Color clearColor{0.06f, 0.05f, 0.08f, 1};  // used when no camera says otherwise

    // The direction the light travels, world space, unit length.
    Vector3 lightDirection() const;

    static void Register(TypeRegistry& registry);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
