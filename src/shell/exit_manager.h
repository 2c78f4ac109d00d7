#pragma once
// The platform's back button opens the quit popup; its confirm control quits.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}
class PopUpScript;

class ExitManager : public engine::Component {
public:
    engine::Ref<PopUpScript> popref;

    void QuitGame();  // the quit popup's confirm control

    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
