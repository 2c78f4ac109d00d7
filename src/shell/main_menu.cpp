/*
 * Leaves the menu: the loading overlay, when one is set, goes up before the named scene is
 * requested, and Exit asks the application to quit.
 */
#include "shell/main_menu.h"

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void MainMenu::LoadLevel(const std::string& name) {
    if (Loading) Loading->SetActive(true);
    runtime().LoadScene(name);
}

void MainMenu::Exit() { runtime().application().Quit(); }

void MainMenu::Register(engine::TypeRegistry& r) {
    r.Component<MainMenu>("MainMenu")
        .Field("Loading", &MainMenu::Loading)
        .Operation("LoadLevel", &MainMenu::LoadLevel)
        .Operation("Exit", &MainMenu::Exit);
}
