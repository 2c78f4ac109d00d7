/*
 * Runs the static Register of each shell component on one shared registry. Each of those calls
 * gives the registry a type name with the fields and operations that belong to it, so a component
 * left out here would not be registered by this function. Nothing is kept between calls, and a new
 * component needs both its include and its call.
 */
#include "shell/register_shell_types.h"

#include "shell/chest.h"
#include "shell/controls_text.h"
#include "shell/destroy_guns.h"
#include "shell/dump_script.h"
#include "shell/energy_timer.h"
#include "shell/exit_manager.h"
#include "shell/level_loader.h"
#include "shell/level_lock_unlock.h"
#include "shell/level_select.h"
#include "shell/level_selector.h"
#include "shell/main_menu.h"
#include "shell/main_utility.h"
#include "shell/new_gun_pop_up_loader.h"
#include "shell/next_scene.h"
#include "shell/on_gun_shift.h"
#include "shell/pause.h"
#include "shell/player_pref_reset.h"
#include "shell/pop_up_script.h"
#include "shell/rate_game.h"
#include "shell/refill_offer.h"
#include "shell/reward_vehicle_loader.h"
#include "shell/reward_vehicle_select.h"
#include "shell/scene_script.h"
#include "shell/t_money.h"
#include "shell/tutorial_text.h"
#include "shell/u1.h"
#include "shell/u2.h"
#include "shell/vehicle_loader.h"
#include "shell/vehicle_select.h"

void RegisterShellTypes(engine::TypeRegistry& registry) {
    ControlsText::Register(registry);
    MainUtility::Register(registry);
    PlayerPrefReset::Register(registry);
    // Scene flow and popups.
    PopUpScript::Register(registry);
    // Its `popups` field refers to the launcher type registered just before.
    RefillOffer::Register(registry);
    Pause::Register(registry);
    ExitManager::Register(registry);
    MainMenu::Register(registry);
    SceneScript::Register(registry);
    DumpScript::Register(registry);
    NextScene::Register(registry);
    // Levels.
    LevelSelect::Register(registry);
    // Linked to LevelSelect only through the saved "LevelID", which that class writes and this one
    // reads.
    LevelLoader::Register(registry);
    // This class, level_lock_unlock and LevelSelect each read progress from a different key, so a
    // change to how progress is saved must consider all three.
    LevelSelector::Register(registry);
    level_lock_unlock::Register(registry);
    RateGame::Register(registry);
    tutorialText::Register(registry);
    // Guns.
    T_Money::Register(registry);
    VehicleSelect::Register(registry);
    SpecialVehicleSelect::Register(registry);
    DestroyGuns::Register(registry);
    VehicleLoader::Register(registry);
    SpecialVehicleLoader::Register(registry);
    OnGunShift::Register(registry);
    // Each gun number is a separate template instance with its own registered name and saved key.
    // Another number needs an alias in the header as well as a line here.
    popUpLoaders_G2::Register(registry);
    popUpLoaders_G3::Register(registry);
    popUpLoaders_G4::Register(registry);
    popUpLoaders_G5::Register(registry);
    popUpLoaders_G6::Register(registry);
    popUpLoaders_G7::Register(registry);
    popUpLoaders_G8::Register(registry);
    popUpLoaders_G9::Register(registry);
    popUpLoaders_G10::Register(registry);
    // Chest and energy.
    Chest::Register(registry);
    EnergyTimer::Register(registry);
    U1::Register(registry);
    U2::Register(registry);
}
