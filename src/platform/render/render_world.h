#pragma once
// What there is to draw: every enabled mesh renderer on a shown object, the scene's
// light settings, the debug lines of this frame and the main camera. Renderers join
// and leave as they are enabled and disabled, so a frame walks one list and never
// searches the scene.

#include <cstddef>
#include <vector>

#include "platform/core/service.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/camera_view.h"

namespace engine {

class MeshRenderer;
class RenderSettings;
class Runtime;

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

class RenderWorld final : public Service {
public:
    explicit RenderWorld(Runtime& runtime) : runtime_(runtime) {}
    // The runtime's render world, added on first use.
    static RenderWorld& Of(Runtime& runtime);

    // --- what is drawn --------------------------------------------------------------------
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    // The first enabled settings of the loaded scenes; null: the defaults.
    const RenderSettings* settings() const { return settings_.empty() ? nullptr : settings_.front(); }
    // The main camera (Camera::Main) with its lens and background; without one, an
    // object tagged "MainCamera", else the player's rig (through the first camera
    // it carries, else from its root), else a default place looking down +Z,
    // with the scene settings' clear colour.
    CameraView MainView() const;

    // --- debug drawing (colliders, agents and shots: DebugDraw) -----------------------------
    bool debugDraw() const { return debugDraw_; }
    // On: adds the DebugDraw service that draws colliders, agents and shots each frame.
    void SetDebugDraw(bool on);
    // Kept until the frame is drawn (or the next frame begins); ignored while debug
    // drawing is off.
    void DrawLine(const Vector3& from, const Vector3& to, const Color& color);
    const std::vector<DebugLine>& debugLines() const { return lines_; }
    void ClearDebugLines() { lines_.clear(); }

    // Lines of a frame that was stepped but not drawn do not pile up.
    void OnFrameBegin() override { lines_.clear(); }

    // --- bookkeeping of renderers and settings ------------------------------------------------
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void AddSettings(RenderSettings& settings);
    void RemoveSettings(RenderSettings& settings);

private:
    Runtime& runtime_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<RenderSettings*> settings_;
    std::vector<DebugLine> lines_;
    bool debugDraw_ = false;
};

}  // namespace engine
