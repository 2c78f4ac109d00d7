#pragma once
// The scenario verb that makes a data asset:
//   asset NAME TYPE {"field": VALUE, ...}
// TYPE is a registered asset type (a weapon record, ammunition, a clip, an animator
// controller); the fields are checked against it when the script is parsed and set
// through the registry when the line runs. The asset joins the asset database under
// NAME (replacing one of that type and name), so scene data and later lines name it.

#include "platform/scene_io/scenario_command.h"

namespace engine::scenario {

bool ParseAsset(Parsing& p);
int RunAsset(Session& s, const Command& c);

}  // namespace engine::scenario
