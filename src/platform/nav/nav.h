#pragma once
// Navigation: what the rest of the game sees of it.

#include "platform/nav/nav_bake_settings.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_hit.h"
#include "platform/nav/nav_mesh_path.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/nav/register_nav_types.h"
