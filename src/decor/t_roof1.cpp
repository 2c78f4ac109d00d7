/*
 * On start, turns off the listed roofs and turns back on the one whose index the store holds for
 * this carHD.
 */
#include "decor/t_roof1.h"

#include "game/save_keys.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void T_Roof1::OnStart() {
    const int chosen = prefs().GetInt(SaveKeys::RoofID.Name(carHD), 0);
    for (auto& roof : Roofs)
        if (roof) roof->SetActive(false);
    // A stored index of -1 or Roofs.size(), or an empty slot, leaves no roof showing.
    if (chosen >= 0 && chosen < static_cast<int>(Roofs.size()) && Roofs[static_cast<std::size_t>(chosen)])
        Roofs[static_cast<std::size_t>(chosen)]->SetActive(true);
}

void T_Roof1::Register(engine::TypeRegistry& r) {
    r.Component<T_Roof1>("T_Roof1").Field("Roofs", &T_Roof1::Roofs).Field("carHD", &T_Roof1::carHD);
}
