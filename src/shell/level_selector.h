#pragma once
// The tag-based lock display: opens the buttons below "levelReached" and takes one
// "Lock" object away for each. Nothing writes that key, so in play it only locks every
// button after the first.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"

namespace engine {
class TypeRegistry;
}

class LevelSelector : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> levelButtons;  // in level order

    void LevelSelection();

    void OnCreate() override { LevelSelection(); }

    static void Register(engine::TypeRegistry& r);
};
