#pragma once
// The game's popups by name. A catalog placed in a scene (`PopupCatalog`) registers
// popup templates under the names game code asks for ("Pause", "QuitGame", ...); Get
// makes a new hidden instance of one under the catalog's object, or gives nothing for
// an unknown name. Show and Hide play the popup's clip; the database remembers the
// popup shown last.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/service.h"

namespace engine {

class GameObject;
class Popup;
class Runtime;
class Transform;

class PopupDatabase final : public Service {
public:
    explicit PopupDatabase(Runtime& runtime) : runtime_(runtime) {}
    // The runtime's database, added on first use.
    static PopupDatabase& Of(Runtime& runtime);

    // Registers (or replaces) a popup name. New instances go under `parent` (the scene
    // root when empty); an entry whose template or parent is gone counts as absent.
    void Register(std::string name, GameObject* popupTemplate, Transform* parent);
    void Unregister(std::string_view name);
    bool Has(std::string_view name) const;

    // A new, hidden instance of the popup, or null for a name with no popup.
    Popup* Get(std::string_view name);
    // Show or hide a popup instance (null is ignored).
    void Show(Popup* popup);
    void Hide(Popup* popup);
    // The popup shown last, while it is still shown; null otherwise.
    Popup* current() const;

private:
    struct Entry {
        std::string name;
        Ref<GameObject> popupTemplate;
        Ref<Transform> parent;
        bool hasParent = false;
    };
    const Entry* FindEntry(std::string_view name) const;

    Runtime& runtime_;
    std::vector<Entry> entries_;
    Ref<Popup> current_;
};

}  // namespace engine
