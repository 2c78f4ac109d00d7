#include "decor/color_picker.h"

#include <string>

#include "decor/color_loader.h"
#include "game/save_keys.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void ColorPicker::SetColor(int id) {
    engine::PrefsStore& store = prefs();
    store.SetInt(SaveKeys::CarColor.Name(SaveKeys::GetInt(store, SaveKeys::CarID)), id);
    if (id < 0 || id >= static_cast<int>(Colors.size())) {
        // A button wired past the end of the list: keep the paint rather than read beyond it.
        log().Warning("ColorPicker: no colour " + std::to_string(id));
        return;
    }
    engine::GameObject* player = runtime().FindWithTag("Player");
    ColorLoader* loader = player ? player->GetComponentInChildren<ColorLoader>() : nullptr;
    // With no player or no loader in the scene, the choice is stored but nothing is repainted.
    if (loader) loader->color = Colors[static_cast<std::size_t>(id)];
}

void ColorPicker::Register(engine::TypeRegistry& r) {
    r.Component<ColorPicker>("ColorPicker")
        .Field("Colors", &ColorPicker::Colors)
        .Operation("SetColor", &ColorPicker::SetColor);
}
