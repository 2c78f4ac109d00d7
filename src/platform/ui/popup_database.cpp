/*
 * Maps names to popup templates and opens one in two steps: Get clones the template and leaves the
 * copy hidden, then Show plays it open and records it in current_. Names are unique in the list.
 * Entries hold Refs that FindEntry checks on each lookup, since a template or parent can go away
 * while its name is still listed.
 */
#include "platform/ui/popup_database.h"

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/ui/popup.h"

namespace engine {

PopupDatabase& PopupDatabase::Of(Runtime& runtime) { return runtime.GetOrAddService<PopupDatabase>(); }

void PopupDatabase::Register(std::string name, GameObject* popupTemplate, Transform* parent) {
    // hasParent remembers that a parent was given, so FindEntry can tell a popup meant for the
    // scene root from one whose parent has gone.
    Entry entry{std::move(name), popupTemplate, parent, parent != nullptr};
    for (auto& e : entries_)
        if (e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    entries_.push_back(std::move(entry));
}

void PopupDatabase::Unregister(std::string_view name) {
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
}

const PopupDatabase::Entry* PopupDatabase::FindEntry(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return e.popupTemplate && (!e.hasParent || e.parent) ? &e : nullptr;
    return nullptr;
}

bool PopupDatabase::Has(std::string_view name) const { return FindEntry(name) != nullptr; }

Popup* PopupDatabase::Get(std::string_view name) {
    const Entry* entry = FindEntry(name);
    if (!entry) return nullptr;
    // Held, so the copy is hidden before anything of it is created: its components
    // come to life when it is shown.
    runtime_.HoldActivation();
    GameObject* copy = runtime_.Instantiate(*entry->popupTemplate, entry->parent.get());
    Popup* popup = nullptr;
    if (copy) {
        copy->SetName(entry->name);
        copy->SetActive(false);
        popup = copy->GetComponent<Popup>();
        // A template without a Popup component still works: its copy gets one with the default
        // duration and scale.
        if (!popup) popup = copy->AddComponent<Popup>();
    }
    // Reached when Instantiate gives null too, so the hold taken above is released on both paths.
    runtime_.ReleaseActivation();
    return popup;
}

void PopupDatabase::Show(Popup* popup) {
    if (!popup) return;
    popup->Show();
    current_ = popup;
}

void PopupDatabase::Hide(Popup* popup) {
    if (popup) popup->Hide();
}

Popup* PopupDatabase::current() const {
    // Hide leaves current_ set; the isShown check is what makes a popup that is already closing
    // count as none.
    Popup* popup = current_.get();
    return popup && popup->isShown() ? popup : nullptr;
}

}  // namespace engine
