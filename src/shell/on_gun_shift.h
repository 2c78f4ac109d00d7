#pragma once
// Shows one of two variants of a level object by the gun in use: each flag set picks a
// threshold among the normal guns ("Player" to "Player10"), the last flag wins, and a
// special gun or a sniper leaves both variants alone and takes the current popup away.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}
class PopUpScript;

class OnGunShift : public engine::Component {
public:
    engine::Ref<engine::GameObject> Gun1Level;  // guns below the threshold
    engine::Ref<engine::GameObject> Gun2Level;  // guns at or above it
    engine::Ref<PopUpScript> popRef;
    bool L3 = false, L7 = false, L10 = false, L13 = false, L16 = false, L23 = false, L30 = false, L37 = false,
         L43 = false;

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);

private:
    void ApplyThreshold(int firstGun2Tag);
    void PopupRule();
};
