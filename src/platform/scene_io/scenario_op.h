#pragma once
// The comparisons of `expect`: == != < <= > >= ~= contains, over JSON values.

#include <string>
#include <string_view>

#include "platform/scene_io/json.h"

namespace engine {

enum class ScenarioOp { Eq, Ne, Lt, Le, Gt, Ge, Near, Contains };

// False when `text` names no comparison.
bool ParseScenarioOp(std::string_view text, ScenarioOp& op);

// Whether `actual OP expected` holds; `why` explains a comparison that cannot be made.
// Numbers compare as floats (== and !=) or within 1e-4 (~=), element by element in arrays.
bool CompareScenarioValues(const Json& actual, ScenarioOp op, const Json& expected, std::string& why);

}  // namespace engine
