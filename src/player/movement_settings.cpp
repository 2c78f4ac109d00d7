/*
 * Chooses the target speed from the input direction and run key, and sets the default slope curve:
 * full push up to level ground, falling to none at 90 degrees.
 */
#include "player/movement_settings.h"

namespace Halberd {

MovementSettings::MovementSettings() : SlopeCurveModifier{{-90.0f, 1.0f}, {0.0f, 1.0f}, {90.0f, 0.0f}} {}

void MovementSettings::UpdateDesiredTargetSpeed(engine::Vector2 input, bool runKeyHeld) {
    if (input == engine::Vector2::zero()) return;
    if (input.x != 0) CurrentTargetSpeed = StrafeSpeed;
    if (input.y < 0) CurrentTargetSpeed = BackwardSpeed;
    if (input.y > 0) CurrentTargetSpeed = ForwardSpeed;
    if (runKeyHeld) {
        // The speed was freshly assigned above, so the factor does not build up: forward with run
        // gives 8 * 2 = 16 each time.
        CurrentTargetSpeed *= RunMultiplier;
        m_Running = true;
    } else {
        m_Running = false;
    }
}

}  // namespace Halberd
