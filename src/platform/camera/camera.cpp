/*
 * Turns a camera's lens settings and transform into matrices, point conversions and rays, and
 * finds cameras through the runtime's registry. World points pass through camera space to viewport
 * and then to pixels; the reverse conversions walk the same chain backwards, so both directions
 * must use the same tangent and aspect factors. Results are not cached: a conversion reads the
 * transform, lens and screen size afresh. Enabling and disabling keep the registry current, and
 * the camera searches read only that.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/math/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {
// Both ends keep the projection finite: half of 179 degrees has a tangent near 115, while 180
// would head for infinity and 0 would make the conversions divide by zero.
constexpr float kMinFieldOfView = 0.00001f;
constexpr float kMaxFieldOfView = 179;
constexpr float kMinNear = 0.01f;
constexpr float kMinSpan = 0.01f;  // far is kept at least this far beyond near
}  // namespace

void Camera::SetFieldOfView(float degrees) {
    // std::clamp would let NaN through, since its comparisons are false, so the old value stays.
    if (std::isnan(degrees)) return;
    fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::SetNearClipPlane(float distance) {
    if (std::isnan(distance)) return;
    near_ = std::max(distance, kMinNear);
    // Raising near can push far along: near 2000 with far 1000 gives far 2000.01. Lowering near
    // again does not bring far back.
    far_ = std::max(far_, near_ + kMinSpan);
}

void Camera::SetFarClipPlane(float distance) {
    if (std::isnan(distance)) return;
    // Measured against the current near plane, so when changing both, set near first.
    far_ = std::max(distance, near_ + kMinSpan);
}

int Camera::pixelWidth() const { return attached() ? runtime().application().screenWidth() : 1280; }
int Camera::pixelHeight() const { return attached() ? runtime().application().screenHeight() : 720; }
// The casts come before the division; whole-number 1280 / 720 would give 1 instead of about 1.78.
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    // Unit scale keeps camera-space distances in world units, even under a scaled parent.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const { return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = worldToCameraMatrix().MultiplyPoint3x4(world);
    const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    // A point on the camera plane has no projection; keep it finite and far off-screen.
    const float z = std::abs(local.z) < 1e-7f ? 1e-7f : local.z;
    const float ndcX = local.x / (z * tanHalf * aspect());
    const float ndcY = local.y / (z * tanHalf);
    // With a 90 degree view (tangent 1), a point 5 up and 10 ahead has ndcY 0.5 and viewport y
    // 0.75. The z returned is the unadjusted distance, negative behind the camera, where x and y
    // come out mirrored; callers should check its sign.
    return {(ndcX + 1) * 0.5f, (ndcY + 1) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    const float z = viewport.z;
    // Undoes WorldToViewportPoint: y 0.75 at z 10 in a 90 degree view gives 0.5 * 10 = 5 up. At z
    // 0 every viewport point lands on the camera itself.
    const Vector3 local{(viewport.x * 2 - 1) * z * tanHalf * aspect(), (viewport.y * 2 - 1) * z * tanHalf, z};
    return cameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // The incoming z is ignored. The near distance is at least 0.01, so the point differs from the
    // camera position and gives the ray a direction.
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    return Ray::Make(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Camera* Camera::Main(const Runtime& runtime) {
    // The registry may not exist yet, as it is added on demand by CameraRegistry::Of; that simply
    // means no camera was found.
    const auto* registry = runtime.GetService<CameraRegistry>();
    if (!registry) return nullptr;
    for (Camera* camera : registry->cameras().items())
        if (camera->gameObject().tag() == "MainCamera") return camera;
    return nullptr;
}

Camera* Camera::main() {
    const Runtime* runtime = Runtime::Current();
    return runtime ? Main(*runtime) : nullptr;
}

void Camera::AllCameras(const Runtime& runtime, std::vector<Camera*>& out) {
    // Cleared first, so a reused vector comes back empty when there is no registry.
    out.clear();
    if (const auto* registry = runtime.GetService<CameraRegistry>())
        out.assign(registry->cameras().items().begin(), registry->cameras().items().end());
    // A stable sort keeps registry order among equal depths, which a plain sort could shuffle.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
}

// Component::SetEnabledState calls this and OnDisable only on a change of state, so adds and
// removes stay paired.
void Camera::OnEnable() { CameraRegistry::Of(runtime()).cameras().Add(*this); }

void Camera::OnDisable() { CameraRegistry::Of(runtime()).cameras().Remove(*this); }

// Lens fields are bound to their setters, so values written through the registry get the same
// limits as those set from code.
void Camera::Register(TypeRegistry& r) {
    r.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
        .Field("depth", &Camera::depth, &Camera::SetDepth)
        .Field("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor)
        .ReadOnly("pixelWidth", &Camera::pixelWidth)
        .ReadOnly("pixelHeight", &Camera::pixelHeight)
        .ReadOnly("aspect", &Camera::aspect)
        .Operation("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Operation("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Operation("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Operation("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Operation("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
        .Operation("ViewportToScreenPoint", &Camera::ViewportToScreenPoint);
}

}  // namespace engine
