/*
 * Turns a scene component's fields into the plain settings a bake takes, and tells the NavMesh
 * service when the component comes and goes. Enabling requests a bake, disabling withdraws the
 * settings, and Register binds the fields to their names for scene data.
 */
#include "platform/nav/nav_mesh_settings.h"

#include "platform/core/layers.h"
#include "platform/core/runtime.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

NavBakeSettings NavMeshSettings::bakeSettings() const {
    NavBakeSettings s;
    // An empty list keeps the default mask. Otherwise the mask starts from 0 and gains a bit per
    // known name, so a list of unknown names only leaves it at 0 and the bake finds no colliders.
    if (!layers.empty()) {
        s.layerMask = 0;
        for (const std::string& name : layers) {
            const int layer = Layers::NameToLayer(name);
            if (layer < 0) {
                if (attached())
                    runtime().log().Warning("NavMeshSettings: no layer is called \"" + name + "\"", &gameObject());
                continue;
            }
            s.layerMask |= 1 << layer;
        }
    }
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentSlope = agentSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.maxWorldExtent = maxWorldExtent;
    s.maxCells = maxCells;
    return s;
}

void NavMeshSettings::OnEnable() { NavMesh::Of(runtime()).RequestBake(*this); }

void NavMeshSettings::OnDisable() {
    // The service may be absent by now, and then there is nothing to tell.
    if (auto* nav = runtime().GetService<NavMesh>()) nav->SettingsGone(*this);
}

void NavMeshSettings::Register(TypeRegistry& r) {
    r.Component<NavMeshSettings>("NavMeshSettings")
        .Field("layers", &NavMeshSettings::layers)
        .Field("agentRadius", &NavMeshSettings::agentRadius)
        .Field("agentHeight", &NavMeshSettings::agentHeight)
        .Field("agentClimb", &NavMeshSettings::agentClimb)
        .Field("agentSlope", &NavMeshSettings::agentSlope)
        .Field("cellSize", &NavMeshSettings::cellSize)
        .Field("cellHeight", &NavMeshSettings::cellHeight)
        .Field("maxWorldExtent", &NavMeshSettings::maxWorldExtent)
        .Field("maxCells", &NavMeshSettings::maxCells);
}

}  // namespace engine
