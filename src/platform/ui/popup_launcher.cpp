/*
 * Opens a named popup on request: Show has the database clone the template called `popup`, then
 * plays the copy open. Each successful call makes a new instance, so two calls give two popups.
 */
#include "platform/ui/popup_launcher.h"

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/popup_database.h"

namespace engine {

void PopupLauncher::Show() {
    PopupDatabase& database = PopupDatabase::Of(runtime());
    Popup* instance = database.Get(popup);
    if (!instance) {
        log().Warning("PopupLauncher: no popup called '" + popup + "' in this scene", &gameObject());
        return;
    }
    database.Show(instance);
}

void PopupLauncher::Register(TypeRegistry& r) {
    r.Component<PopupLauncher>("PopupLauncher")
        .Field("popup", &PopupLauncher::popup)
        .Operation("Show", &PopupLauncher::Show);
}

}  // namespace engine
