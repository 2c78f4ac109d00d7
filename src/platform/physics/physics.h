#pragma once
// The physics service, all of it: include this to use physics from game code.
//
//   auto& physics = engine::PhysicsWorld::Of(runtime());
//   engine::RaycastHit hit;
//   if (physics.Raycast(muzzle.position(), muzzle.forward(), hit, range)) ...
//
// physics_world.h tells the rules of the step, the callbacks and the queries.

#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/register_physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
