#pragma once
// Shared with the soldiers' spawner, so it lives in kit/.
#include "kit/spawn_shape.h"
