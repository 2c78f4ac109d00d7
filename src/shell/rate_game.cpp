/*
 * Reads the store page address from the game settings at the moment of the press and has the
 * application open it.
 */
#include "shell/rate_game.h"

#include "game/game_settings.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void RateGame::PressRateBtn() { runtime().application().OpenURL(GameSettings::Of(runtime()).storePage); }

void RateGame::Register(engine::TypeRegistry& r) {
    r.Component<RateGame>("RateGame").Operation("PressRateBtn", &RateGame::PressRateBtn);
}
