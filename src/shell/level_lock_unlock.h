#pragma once
// The ten-image lock display: follows the "level" + N + "Status" keys. Nothing writes
// them, so in play it only stores "level" = 1 and the images keep their scene state.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class level_lock_unlock : public engine::Component {
public:
    engine::Ref<engine::GameObject> img1, img2, img3, img4, img5, img6, img7, img8, img9, img10;
    std::vector<engine::Ref<engine::GameObject>> LevelButton;  // unused

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);

private:
    engine::GameObject* Image(int n) const;
};
