/*
 * Fills one type registry by passing it in turn to the registration functions of the separate
 * modules, the engine's first and the game's own after them. main runs this once on the shared
 * registry, before it creates the runtime and mounts the content. No result comes back, so the
 * caller has nothing to check.
 */
#include "app/register_all_types.h"

#include "ads/register_ads_types.h"
#include "ai/register_ai_types.h"
#include "decor/register_decor_types.h"
#include "game/register_game_types.h"
#include "input/register_input_types.h"
#include "level/register_level_types.h"
#include "platform/anim/register_anim_types.h"
#include "platform/audio/register_audio_types.h"
#include "platform/camera/register_camera_types.h"
#include "platform/fx/register_fx_types.h"
#include "platform/nav/register_nav_types.h"
#include "platform/physics/register_physics_types.h"
#include "platform/render/register_render_types.h"
#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/type_registry.h"
#include "platform/touch/register_touch_types.h"
#include "platform/ui/register_ui_types.h"
#include "player/register_player_types.h"
#include "shell/register_shell_types.h"
#include "weapons/register_weapons_types.h"

void RegisterAllTypes(engine::TypeRegistry& registry) {
    engine::RegisterEngineTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterTouchTypes(registry);
    engine::RegisterUiTypes(registry);
    engine::RegisterAudioTypes(registry);
    engine::RegisterFxTypes(registry);
    engine::RegisterAnimTypes(registry);
    engine::RegisterCameraTypes(registry);
    engine::RegisterNavTypes(registry);
    engine::RegisterRenderTypes(registry);
    // The game's own modules start here, outside the engine namespace. A new module needs its
    // header included above and its call added to this list.
    RegisterInputTypes(registry);
    RegisterGameTypes(registry);
    RegisterShellTypes(registry);
    RegisterLevelTypes(registry);
    RegisterDecorTypes(registry);
    RegisterWeaponsTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterAdsTypes(registry);
    RegisterAiTypes(registry);
}
