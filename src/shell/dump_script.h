#pragma once
// The menu's half of the way back to the gun screen: when the menu starts after a
// level asked for it, it clicks the button that opens the gun screen. The flag is
// never cleared, so every later visit of the run opens it too.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"

namespace engine {
class TypeRegistry;
}

class DumpScript : public engine::Component {
public:
    engine::Ref<engine::Button> btn;

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);
};
