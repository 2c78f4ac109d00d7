#pragma once
// The first-person look: "Mouse X" turns the body about the vertical axis, "Mouse Y"
// pitches the camera, each held within its limits. The yaw limit is on by default, so a
// rig looks at most 90 degrees either side of where it was placed unless the scene frees it.

#include "platform/math/quaternion.h"
#include "platform/scene_io/record_codec.h"

namespace engine {
class Transform;
}

namespace Halberd {

class ArcMouseLook {
public:
    float XSensitivity = 2;  // degrees per unit of the look axes
    float YSensitivity = 2;
    bool clampVerticalRotation = true;
    bool clampHorizontalRotation = true;
    float MinimumX = -90;  // pitch limits
    float MaximumX = 90;
    float MinimumY = -90;  // yaw limits
    float MaximumY = 90;
    bool smooth = false;
    float smoothTime = 5;
    bool lockCursor = true;

    engine::Quaternion m_CharacterTargetRot;  // yaw target of the body
    engine::Quaternion m_CameraTargetRot;     // pitch target of the camera (recoil writes it too)
    float m_CameraRoll = 0;                   // degrees about the camera's forward axis (the lean)

    // The targets start as the current local rotations of body and camera.
    void Init(const engine::Transform& character, const engine::Transform& camera);
    // One look step from the look axes.
    void LookRotation(engine::Transform& character, engine::Transform& camera);
    void SetCursorLock(bool value);
    void UpdateCursorLock();

    // The angle of q about one axis held within the limits; the result is scaled to w = 1.
    engine::Quaternion ClampRotationAroundXAxis(engine::Quaternion q) const;
    engine::Quaternion ClampRotationAroundYAxis(engine::Quaternion q) const;

    bool cursorIsLocked() const { return m_cursorIsLocked; }

private:
    void InternalLockUpdate();

    bool m_cursorIsLocked = true;
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::ArcMouseLook> {
    static constexpr auto fields =
        std::make_tuple(RecordField{"XSensitivity", &Halberd::ArcMouseLook::XSensitivity},
                        RecordField{"YSensitivity", &Halberd::ArcMouseLook::YSensitivity},
                        RecordField{"clampVerticalRotation", &Halberd::ArcMouseLook::clampVerticalRotation},
                        RecordField{"clampHorizontalRotation", &Halberd::ArcMouseLook::clampHorizontalRotation},
                        RecordField{"MinimumX", &Halberd::ArcMouseLook::MinimumX},
                        RecordField{"MaximumX", &Halberd::ArcMouseLook::MaximumX},
                        RecordField{"MinimumY", &Halberd::ArcMouseLook::MinimumY},
                        RecordField{"MaximumY", &Halberd::ArcMouseLook::MaximumY},
                        RecordField{"smooth", &Halberd::ArcMouseLook::smooth},
                        RecordField{"smoothTime", &Halberd::ArcMouseLook::smoothTime},
                        RecordField{"lockCursor", &Halberd::ArcMouseLook::lockCursor});
};
