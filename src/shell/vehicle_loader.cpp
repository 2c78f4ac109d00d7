/*
 * Reads the saved gun index as the object is created and copies the matching rig at this object's
 * own position and rotation. A missing rig is logged, and the scene goes on without one.
 */
#include "shell/vehicle_loader.h"

#include "game/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"

void VehicleLoader::OnCreate() {
    // Leaving here also skips the fog, so a scene with its own player keeps its look.
    if (runtime().FindWithTag("Player")) return;
    const int gun = SaveKeys::GetInt(prefs(), SaveKeys::CarID);
    // A gun index outside the list (a damaged save) spawns no rig.
    if (gun >= 0 && gun < static_cast<int>(Vehicle.size()) && Vehicle[static_cast<std::size_t>(gun)])
        runtime().Instantiate(*Vehicle[static_cast<std::size_t>(gun)], transform().position(), transform().rotation());
    else
        log().Warning("VehicleLoader: no rig for gun " + std::to_string(gun), &gameObject());
    // Equal limits hold the saturation at 0.7, while hue and brightness vary within their ranges.
    runtime().application().SetFogColor(random().ColorHSV(0, 0.7f, 0.7f, 0.7f, 0.7f, 1));
}

void VehicleLoader::Register(engine::TypeRegistry& r) {
    r.Component<VehicleLoader>("VehicleLoader").Field("Vehicle", &VehicleLoader::Vehicle);
}
