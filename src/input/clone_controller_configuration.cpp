/*
 * Gives further players their own copies of a configuration's "_P1" entries when the component
 * starts. Each entry is checked by name, joystick and keys; for one that passes, empty clones are
 * created in the same configuration, filled from the source, moved to their own joystick and key
 * block, and reset. An entry that fails a check is skipped and the rest still go through.
 */
#include "input/clone_controller_configuration.h"

#include "input/input_manager.h"
#include "platform/core/runtime.h"

namespace {

// Shift moves keys by whole blocks of 20, so a bound key must lie in the first block, 350 to 369.
// None passes because an unbound slot stays unbound.
bool CloneableKey(engine::KeyCode k) {
    const int v = static_cast<int>(k);
    return k == engine::KeyCode::None || (v >= 350 && v <= 369);
}

// For player 3, key 350 becomes 350 + 20 * 2 = 390.
engine::KeyCode Shift(engine::KeyCode k, int n) {
    if (k == engine::KeyCode::None) return k;
    return static_cast<engine::KeyCode>(static_cast<int>(k) + 20 * (n - 1));
}

}  // namespace

void CloneControllerConfiguration::OnStart() {
    InputConfiguration* config = InputManager::GetInputConfiguration(std::string_view(_inputConfiguration));
    if (!config) {
        log().Warning("An input configuration named '" + _inputConfiguration + "' does not exist", this);
        return;
    }
    // The count is taken before the loop, so the appended clones are not visited as sources.
    const std::size_t count = config->axes.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copy what is needed: creating clones appends to the same list.
        const AxisConfiguration source = *config->axes[i];
        if (!source.name.ends_with("_P1")) continue;
        if (source.joystick > 0) {
            log().Error("Cannot clone axis " + source.name + " of configuration " + config->name +
                        " because joystick is " + std::to_string(source.joystick) + " instead of 0");
            continue;
        }
        if (!CloneableKey(source.positive) || !CloneableKey(source.negative) || !CloneableKey(source.altPositive) ||
            !CloneableKey(source.altNegative)) {
            log().Error("Cannot clone axis " + source.name + " of configuration " + config->name +
                        " because some key codes are invalid");
            continue;
        }
        const std::string stem = source.name.substr(0, source.name.size() - 3);
        // n is the player number in the new name, and the joystick is one less: two clones of
        // "Fire_P1" are "Fire_P2" on joystick 1 and "Fire_P3" on joystick 2.
        for (int n = 2; n <= _numberOfClones + 1; ++n) {
            const std::string cloneName = stem + "_P" + std::to_string(n);
            AxisConfiguration* clone = InputManager::CreateEmptyAxis(config->name, cloneName);
            // A taken name is refused (and logged) by the manager; there is nothing to fill then.
            if (!clone) continue;
            clone->Copy(source);
            clone->name = cloneName;
            clone->positive = Shift(clone->positive, n);
            clone->negative = Shift(clone->negative, n);
            clone->altPositive = Shift(clone->altPositive, n);
            clone->altNegative = Shift(clone->altNegative, n);
            clone->joystick = n - 1;
            clone->UpdateRawAxisName();
            clone->Reset();
            clone->SetValueAndStamp(0.0f, time().realtimeSinceStartup());
        }
    }
}
