#pragma once
// The new-gun notice of a level object: shown the first time that level object
// starts, never again. One class per level object that has one, `popUpLoaders_G2` to
// `popUpLoaders_G10`, each with its own key "Level" + N + "GetGun".

#include <string>

#include "game/flag_store.h"
#include "game/save_keys.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/scene_io/type_registry.h"
#include "shell/pop_up_script.h"

template <int N>
class NewGunPopUpLoader : public engine::Component {
public:
    engine::Ref<PopUpScript> _popRef;

    void OnStart() override {
        const std::string key = SaveKeys::LevelGetGun.Name(N);
        if (FlagStore::GetBool(key)) {
            log().Info("Seen", &gameObject());
            return;
        }
        FlagStore::SetBool(key, true);
        if (_popRef) _popRef->DialoguePopUp();
    }

    static void Register(engine::TypeRegistry& r) {
        r.Component<NewGunPopUpLoader>("popUpLoaders_G" + std::to_string(N))
            .Field("_popRef", &NewGunPopUpLoader::_popRef);
    }
};

using popUpLoaders_G2 = NewGunPopUpLoader<2>;
using popUpLoaders_G3 = NewGunPopUpLoader<3>;
using popUpLoaders_G4 = NewGunPopUpLoader<4>;
using popUpLoaders_G5 = NewGunPopUpLoader<5>;
using popUpLoaders_G6 = NewGunPopUpLoader<6>;
using popUpLoaders_G7 = NewGunPopUpLoader<7>;
using popUpLoaders_G8 = NewGunPopUpLoader<8>;
using popUpLoaders_G9 = NewGunPopUpLoader<9>;
using popUpLoaders_G10 = NewGunPopUpLoader<10>;
