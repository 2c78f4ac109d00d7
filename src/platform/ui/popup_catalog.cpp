/*
 * Pairs names with popup templates by index and lists them in the popup database for as long as
 * the catalog exists. OnCreate and OnDestroy both work from the current lists, so these must stay
 * unchanged in between, or the names taken back would differ from those registered.
 */
#include "platform/ui/popup_catalog.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/popup_database.h"

namespace engine {

void PopupCatalog::OnCreate() {
    auto& database = PopupDatabase::Of(runtime());
    if (names.size() != popups.size())
        log().Warning("PopupCatalog: " + std::to_string(names.size()) + " names for " + std::to_string(popups.size()) +
                          " popups; the extra entries are left out",
                      &gameObject());
    // Three names and two popups give two entries; the third name is never registered.
    const std::size_t n = std::min(names.size(), popups.size());
    for (std::size_t i = 0; i < n; ++i) database.Register(names[i], popups[i].get(), &transform());
}

void PopupCatalog::OnDestroy() {
    // Without a database there is nothing to take back.
    auto* database = runtime().GetService<PopupDatabase>();
    if (!database) return;
    const std::size_t n = std::min(names.size(), popups.size());
    for (std::size_t i = 0; i < n; ++i) database->Unregister(names[i]);
}

void PopupCatalog::Register(TypeRegistry& r) {
    r.Component<PopupCatalog>("PopupCatalog")
        .Field("names", &PopupCatalog::names)
        .Field("popups", &PopupCatalog::popups);
}

}  // namespace engine
