#pragma once
// The score label of a level: shows the class-wide score every frame.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

class ScoreScript : public engine::Component {
public:
    engine::Ref<engine::Text> score;  // found at creation in "Score" or its children
    static inline int scoreValue = 0;

    void OnCreate() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
