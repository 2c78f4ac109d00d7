/*
 * Holds what a frame draws and works out the view it is seen from. Renderers and settings are kept
 * as plain pointers that are not owned, so they must be removed before they are destroyed. A
 * renderer remembers its own index in the list, while settings stay in the order they joined
 * because the front one is used.
 */
#include "platform/render/render_world.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/render/debug_draw.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace engine {

RenderWorld& RenderWorld::Of(Runtime& runtime) { return runtime.GetOrAddService<RenderWorld>(); }

// Starts from the CameraView defaults and overwrites what the best source found can supply, so the
// result is usable even in a scene with no camera.
CameraView RenderWorld::MainView() const {
    CameraView view;
    if (const auto* s = settings()) view.clearColor = s->clearColor;
    const auto from = [&view](const Camera& camera) {
        const Transform& t = camera.transform();
        view.position = t.position();
        view.rotation = t.rotation();
        view.fieldOfView = camera.fieldOfView();
        view.nearClip = camera.nearClipPlane();
        view.farClip = camera.farClipPlane();
        view.clearColor = camera.backgroundColor();
        return view;
    };
    if (const Camera* camera = Camera::Main(runtime_)) return from(*camera);
    const GameObject* eye = runtime_.FindWithTag("MainCamera");
    if (!eye) {
        eye = runtime_.FindWithTag("Player3");
        // A rig whose camera is not tagged still sees through it, not from its feet.
        if (const Camera* camera = eye ? eye->GetComponentInChildren<Camera>() : nullptr) return from(*camera);
    }
    // An object without a camera gives only its place and rotation; the lens keeps its defaults
    // and the background stays that of the scene settings.
    if (eye) {
        view.position = eye->transform().position();
        view.rotation = eye->transform().rotation();
    }
    return view;
}

void RenderWorld::SetDebugDraw(bool on) {
    debugDraw_ = on;
    if (on)
        runtime_.GetOrAddService<DebugDraw>();
    else
        lines_.clear();
}

void RenderWorld::DrawLine(const Vector3& from, const Vector3& to, const Color& color) {
    if (debugDraw_) lines_.push_back({from, to, color});
}

void RenderWorld::Add(MeshRenderer& renderer) {
    // A slot of 0 or more means already listed, so adding twice cannot enter a renderer twice.
    if (renderer.worldSlot_ >= 0) return;
    renderer.worldSlot_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&renderer);
}

void RenderWorld::Remove(MeshRenderer& renderer) {
    const int slot = renderer.worldSlot_;
    // Checking that the slot really holds this renderer makes a second removal, or one on a
    // different world, do nothing.
    if (slot < 0 || slot >= static_cast<int>(renderers_.size()) || renderers_[slot] != &renderer) return;
    // The last one takes the freed place: the list has no order the drawing relies on.
    MeshRenderer* last = renderers_.back();
    renderers_[slot] = last;
    last->worldSlot_ = slot;
    renderers_.pop_back();
    // Must come last: when the renderer is itself the last entry, the line that moves `last` has
    // just written its old slot back.
    renderer.worldSlot_ = -1;
}

void RenderWorld::AddSettings(RenderSettings& settings) {
    if (std::find(settings_.begin(), settings_.end(), &settings) == settings_.end()) settings_.push_back(&settings);
}

// Erasing keeps the order of the rest, so when the front settings leave, the next oldest take
// over.
void RenderWorld::RemoveSettings(RenderSettings& settings) { std::erase(settings_, &settings); }

}  // namespace engine
