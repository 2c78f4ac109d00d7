#pragma once
// The scene's list of popups: at creation it registers each template under its name
// in the popup database, with its own object as the parent of new instances, and takes
// the names back when it goes.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;

class PopupCatalog final : public Component {
public:
    std::vector<std::string> names;       // popup names, one per template
    std::vector<Ref<GameObject>> popups;  // the templates, in the order of `names`

    void OnCreate() override;
    void OnDestroy() override;

    static void Register(TypeRegistry& r);
};

}  // namespace engine
