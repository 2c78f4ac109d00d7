/*
 * Hands one type registry to the Register function of each level component in turn, which is how
 * their names, fields and operations become known to it. What a component exposes is decided in
 * its own Register; this function only fixes which components take part and in what order.
 */
#include "level/register_level_types.h"

#include "level/agent_speed_to_animator.h"
#include "level/camera_enable.h"
#include "level/character_animations.h"
#include "level/destructable.h"
#include "level/enemy_health.h"
#include "level/explode_skull.h"
#include "level/health_bar.h"
#include "level/score_script.h"
#include "level/shooting_script.h"
#include "level/target_count.h"
#include "level/time_slow.h"
#include "level/timer.h"
#include "level/win_level.h"
#include "level/witch_hit.h"
#include "level/witch_instantiate.h"

// A new level component joins the others through an include above and a call here.
void RegisterLevelTypes(engine::TypeRegistry& registry) {
    TargetCount::Register(registry);
    WinLevel::Register(registry);
    Destructable::Register(registry);
    ExplodeSkull::Register(registry);
    EnemyHealth::Register(registry);
    HealthBar::Register(registry);
    WitchHit::Register(registry);
    WitchInstantiate::Register(registry);
    TimeSlow::Register(registry);
    ScoreScript::Register(registry);
    ShootingScript::Register(registry);
    CameraEnable::Register(registry);
    CharacterAnimations::Register(registry);
    Timer::Register(registry);
    AgentSpeedToAnimator::Register(registry);
}
