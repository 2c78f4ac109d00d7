/*
 * Gives a type registry everything it needs to know about the player types, in one call. The
 * enumerations go in first with their value names, then each component adds its own members
 * through its static Register. Nothing is kept here; all results live in the registry passed in.
 */
#include "player/register_player_types.h"

#include "platform/scene_io/type_registry.h"
#include "player/arc_head_bob.h"
#include "player/canvas_manager.h"
#include "player/death_ends_level.h"
#include "player/fp_controller.h"
#include "player/fps_body.h"
#include "player/hud_manager.h"
#include "player/marking.h"
#include "player/menu_manager.h"
#include "player/player_health.h"
#include "player/player_inventory.h"
#include "player/rigidbody_first_person_controller.h"
#include "player/spawn_manager.h"

void RegisterPlayerTypes(engine::TypeRegistry& r) {
    using namespace Halberd;
    r.Enum<MarkItem>("Halberd::MarkItem", {{"Grab", MarkItem::Grab},
                                           {"Ladder", MarkItem::Ladder},
                                           {"Water", MarkItem::Water},
                                           {"EnterWater", MarkItem::EnterWater}});
    r.Enum<WaterState>("Halberd::WaterState", {{"In", WaterState::In}, {"Out", WaterState::Out}});
    // SpawnManager registers a field of this type further down, so its names are already known by
    // then.
    r.Enum<SpawnShape>("Halberd::SpawnShape", {{"Rectangle", SpawnShape::Rectangle}, {"Circle", SpawnShape::Circle}});
    // Nothing is discovered automatically: a new component needs its include above and a call in
    // this list.
    Marking::Register(r);
    PlayerInventory::Register(r);
    FPController::Register(r);
    PlayerHealth::Register(r);
    DeathEndsLevel::Register(r);
    SpawnManager::Register(r);
    MenuManager::Register(r);
    CanvasManager::Register(r);
    RigidbodyFirstPersonController::Register(r);
    ArcHeadBob::Register(r);
    FPSBody::Register(r);
    UI::HUDManager::Register(r);
}
