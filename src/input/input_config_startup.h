#pragma once
// The player-editable bindings: "input_config.xml" in the persistent data folder.

#include <string>

namespace engine {
class Runtime;
}

// The bindings the game ships with (input/default_input_config.xml in the mounted
// content folder, else in the one the game was built from).
std::string ShippedInputConfigPath(const engine::Runtime& runtime);

// At start: the player's file when it exists, otherwise the shipped bindings. A player
// file that cannot be read is reported with its path and the shipped bindings are used.
// Needs a live input manager. False when even the shipped bindings could not be read.
bool LoadStartupInputConfig(engine::Runtime& runtime);

// The game's one input manager, as every run has it before its first scene: the
// "InputManager" object with the manager and the controller the input facade forwards
// polls to, kept across scene loads, with the start-up bindings loaded. Returns what
// LoadStartupInputConfig returned.
bool StartGameInput(engine::Runtime& runtime);

// --export-input-config: writes the active configurations (the player's file if there is
// one, else the shipped ones) to "input_config.xml" in the persistent data folder. A
// player file that can't be read is first copied to "input_config.xml.unreadable-<time>".
// On success `pathOut` is the written file; on failure `errorOut` says why.
bool ExportInputConfig(engine::Runtime& runtime, std::string& pathOut, std::string& errorOut);
