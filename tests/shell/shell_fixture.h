#pragma once
// The shell's tests: a runtime with every type of the shell registered, the run-long
// game manager, popups registered by name, and small helpers for panels and buttons.

#include <string>

#include "game/ad_hooks.h"
#include "game/game_manager.h"
#include "game/register_game_types.h"
#include "game/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/popup_database.h"
#include "platform/ui/register_ui_types.h"
#include "shell/pop_up_script.h"
#include "shell/register_shell_types.h"
#include "support/runtime_fixture.h"

namespace shell_test {

class ShellFixture : public engine::test::RuntimeFixture {
protected:
    ShellFixture() {
        auto& r = engine::TypeRegistry::Instance();
        engine::RegisterEngineTypes(r);
        engine::RegisterUiTypes(r);
        RegisterGameTypes(r);
        RegisterShellTypes(r);
    }

    // The run-long manager, as the menu scene makes it.
    GameManager* MakeGameManager() { return MakeWith<GameManager>("GameManager"); }

    // A popup template registered under `name`, its instances going under "Canvas".
    void RegisterPopup(const std::string& name) {
        auto* source = Make(name + "Source");
        runtime().AddTemplate(name + "PopUp", *source);
        runtime().DestroyImmediate(source);
        auto* canvas = runtime().Find("Canvas");
        if (!canvas) canvas = Make("Canvas");
        engine::PopupDatabase::Of(runtime()).Register(name, runtime().FindTemplate(name + "PopUp"),
                                                      &canvas->transform());
    }
    bool Shown(const std::string& popup) {
        auto* o = runtime().FindByPath("Canvas/" + popup);
        return o && o->activeSelf();
    }

    engine::GameObject* Panel(const std::string& name, bool shown, engine::GameObject* parent = nullptr) {
        auto* o = Make(name, parent);
        o->SetActive(shown);
        return o;
    }
    int Count(const std::string& name) {
        int n = 0;
        runtime().ForEachObject([&](engine::GameObject& o) { n += o.name() == name ? 1 : 0; }, false);
        return n;
    }
    AdHooks& hooks() { return AdHooks::Of(runtime()); }
};

}  // namespace shell_test
