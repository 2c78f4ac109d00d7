/*
 * Gathers the registration of the UI types into one call: each type describes itself in its own
 * static Register, and this code only hands the same registry to them in turn.
 */
#include "platform/ui/register_ui_types.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/popup.h"
#include "platform/ui/popup_catalog.h"
#include "platform/ui/popup_launcher.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/settings_menu.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layer.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& r) {
    // Defining a Register function has no effect by itself; it must also be called.
    Sprite::Register(r);
    Text::Register(r);
    Image::Register(r);
    Slider::Register(r);
    Scrollbar::Register(r);
    Button::Register(r);
    RectTransform::Register(r);
    Canvas::Register(r);
    Popup::Register(r);
    PopupCatalog::Register(r);
    PopupLauncher::Register(r);
    SettingsMenu::Register(r);
    UiLayer::Register(r);
}

}  // namespace engine
