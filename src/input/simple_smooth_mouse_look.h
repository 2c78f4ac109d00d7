#pragma once
// A look script for touch screens: while the player holds the on-screen "move" repeat
// button, the camera (and the body, when one is set) turns from the engine's own mouse
// axes, smoothed per axis. It reads the touch-controls layer directly, not the input
// manager, so it works in scenes that carry no input configuration.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

class SimpleSmoothMouseLook : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);

    // The repeat button, in GUI pixels: x to the right and y down from the top-left corner.
    static constexpr engine::Rect kMoveButton{580.0f, 580.0f, 580.0f, 590.0f};
    static constexpr const char* kMoveButtonLabel = "move";

    engine::Vector2 _mouseAbsolute;                  // yaw (x) and pitch (y) gathered so far, degrees
    engine::Vector2 _smoothMouse;                    // the smoothed delta of the last look step
    engine::Vector2 clampInDegrees{360.0f, 180.0f};  // below 360 turns that axis's clamp on
    bool lockCursor = false;                         // kept for scene data; the cursor is left alone
    engine::Vector2 sensitivity{2.0f, 2.0f};
    engine::Vector2 smoothing{3.0f, 3.0f};
    engine::Vector2 targetDirection;           // camera start (Euler x, y), taken on the first frame
    engine::Vector2 targetCharacterDirection;  // body start (Euler x, y), taken on the first frame
    float minimumX = -90.0f;
    float maximumX = 90.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    engine::Ref<engine::GameObject> characterBody;

    // One look step from this frame's mouse axes, as a held button runs it.
    void LookStep();
    // Whether the "move" button reads held this pass: a finger on the screen, or the
    // held left mouse button, over its rectangle.
    bool MoveButtonHeld() const;

    void OnStart() override;
    void OnGui() override;
};
