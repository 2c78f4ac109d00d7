#pragma once
// A control's way to a named popup: Show asks the popup database for a new instance of
// `popup` and shows it; a name no catalog registered shows nothing, with a warning.
//
//   {"type": "PopupLauncher", "popup": "Settings"}  + a Button calling PopupLauncher.Show

#include <string>

#include "platform/core/component.h"

namespace engine {

class TypeRegistry;

class PopupLauncher final : public Component {
public:
    std::string popup;

    void Show();

    static void Register(TypeRegistry& r);
};

}  // namespace engine
