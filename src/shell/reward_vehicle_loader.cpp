/*
 * Reads the saved index once at creation and copies the matching template at this object's own
 * position and rotation. The fog is set last, on both paths.
 */
#include "shell/reward_vehicle_loader.h"

#include "game/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"

void SpecialVehicleLoader::OnCreate() {
    if (!runtime().FindWithTag("SpecialPlayer")) {
        const int gun = SaveKeys::GetInt(prefs(), SaveKeys::CarHD);
        // An index outside the list or an empty slot spawns nothing: with 3 templates, 3 and -1
        // are both skipped.
        if (gun >= 0 && gun < static_cast<int>(Vehicle.size()) && Vehicle[static_cast<std::size_t>(gun)])
            runtime().Instantiate(*Vehicle[static_cast<std::size_t>(gun)], transform().position(),
                                  transform().rotation());
    }
    runtime().application().SetFogColor(random().ColorHSV(0, 1, 1, 1, 0.5f, 1));
}

void SpecialVehicleLoader::Register(engine::TypeRegistry& r) {
    r.Component<SpecialVehicleLoader>("SpecialVehicleLoader").Field("Vehicle", &SpecialVehicleLoader::Vehicle);
}
