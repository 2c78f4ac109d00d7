#pragma once
// A scene component that carries the look settings of a first-person rig. The
// component itself does nothing; the nested MouseLook holds the sensitivities and
// limits and clamps a camera rotation about one axis.

#include <any>

#include "platform/core/component.h"
#include "platform/math/quaternion.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

class MouseLook1 : public engine::Component {
public:
    class MouseLook {
    public:
        float XSensitivity = 2.0f;
        float YSensitivity = 2.0f;
        bool clampVerticalRotation = true;
        float MinimumX = -90.0f;
        float MaximumX = 90.0f;
        float MinimumY = -150.0f;
        float MaximumY = 50.0f;
        bool smooth = false;
        float smoothTime = 5.0f;
        engine::Quaternion m_CharacterTargetRot;
        engine::Quaternion m_CameraTargetRot;
        // Whatever the rig hands over as its input source; nothing reads it.
        std::any CrossPlatformInputManager;

        // Takes the current local rotations as the targets to turn from.
        void Init(const engine::Transform& character, const engine::Transform& camera);
        // The rotation with its angle about x (or y) held within MinimumX..MaximumX (or
        // MinimumY..MaximumY). The result is scaled to w = 1, not of unit length.
        engine::Quaternion ClampRotationAroundXAxis(engine::Quaternion q) const;
        engine::Quaternion ClampRotationAroundYAxis(engine::Quaternion q) const;
    };

    static void Register(engine::TypeRegistry& registry);
};
