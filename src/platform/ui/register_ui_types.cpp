#include "platform/ui/register_ui_types.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& r) {
    Sprite::Register(r);
    Text::Register(r);
    Image::Register(r);
    Slider::Register(r);
    Scrollbar::Register(r);
    Button::Register(r);
}

}  // namespace engine
