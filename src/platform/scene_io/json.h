#pragma once
// Scene data, scripts and tools speak JSON values; this is the one place that names
// the JSON library for the rest of the engine.

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::json;
// Keeps an object's keys in the order they were read or added: for tools that write
// files people also edit and diff.
using OrderedJson = nlohmann::ordered_json;
}  // namespace engine
