#pragma once
// Verbs that folders above the runner add to the scenario language: a service that a
// script must steer (the ad service's `ads`) registers its verbs once at start-up,
// beside its types, so the runner never includes anything above it. A verb of the
// runner's own table keeps its word: an added verb of the same name is never reached.

#include <string_view>

#include "platform/scene_io/scenario_command.h"

namespace engine::scenario {

// Adds `verb` (its name a string with static storage); one of that name is replaced.
void AddVerb(const Verb& verb);
// Adds a form of `expect`, keyed by its second word (`expect ads playing == true`).
void AddExpectForm(const Verb& form);

// The added verb or expect form of that word, or null.
const Verb* FindAddedVerb(std::string_view name);
const Verb* FindAddedExpectForm(std::string_view name);

}  // namespace engine::scenario
