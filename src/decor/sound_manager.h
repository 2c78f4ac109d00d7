#pragma once
// The global sound on/off button. The pause is the listener's and is not saved: the
// next launch starts with sound on.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/sprite.h"

namespace engine {
class TypeRegistry;
}

class SoundManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> soundControlButton;  // carries the image to swap
    std::shared_ptr<engine::Sprite> AudioOnSprite;
    std::shared_ptr<engine::Sprite> audioOffSprite;

    // Bound to the button.
    void SoundControl();

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);

private:
    void Show(const std::shared_ptr<engine::Sprite>& sprite);
};
