#pragma once
// Camera: a point of view the game is drawn from. It holds the lens (vertical field of
// view, near and far planes), its draw order and clear colour, and converts between
// world, screen and viewport points for the current screen size. It draws nothing: the
// windowed front end reads the cameras and draws through them.
//
// Spaces. The camera looks along its transform's forward (+Z), Y up, left-handed like
// the world. Viewport points run (0, 0) bottom-left to (1, 1) top-right; screen points
// are in pixels, (0, 0) bottom-left to (screenWidth, screenHeight) top-right. The z of a
// screen or viewport point is the distance in front of the camera along its forward,
// in world units.

#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/ray.h"
#include "platform/math/vector3.h"

namespace engine {

class Runtime;
class TypeRegistry;

class Camera final : public Component {
public:
    // --- the lens -------------------------------------------------------------------------
    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);                 // clamped to 0.00001 .. 179
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance);  // at least 0.01
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance);  // kept beyond the near plane

    // --- drawing order and clearing -------------------------------------------------------
    float depth() const { return depth_; }  // cameras draw from the lowest depth up
    void SetDepth(float depth) { depth_ = depth; }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& color) { background_ = color; }

    // --- the screen -------------------------------------------------------------------------
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;  // width over height

    // --- matrices -----------------------------------------------------------------------------
    // World to the camera's own space (forward +Z); scale of the transform is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // Camera space to clip space (depth near..far to z/w -1..1).
    Matrix4x4 projectionMatrix() const;

    // --- conversions ------------------------------------------------------------------------------
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point, away from the camera (unit direction).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // --- finding cameras -----------------------------------------------------------------------
    // The first enabled camera, in creation order, on a shown object tagged "MainCamera";
    // none when there is none.
    static Camera* Main(const Runtime& runtime);
    static Camera* main();  // of Runtime::Current()
    // Every enabled camera on a shown object, lowest depth first (creation order among
    // equals): the order they are drawn in.
    static void AllCameras(const Runtime& runtime, std::vector<Camera*>& out);

    static void Register(TypeRegistry& registry);

private:
    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    float depth_ = 0;
    Color background_{0.19f, 0.30f, 0.47f, 0};
};

}  // namespace engine
