/*
 * Describes the touch components to the type registry, so that scene data can name them and fill
 * in their fields. The three controls go through one shared helper, which adds what they have in
 * common before each chain adds its own fields. The layout component is registered directly, since
 * it places controls rather than being one.
 */
#include "platform/touch/register_touch_types.h"

#include "platform/scene_io/type_registry.h"
#include "platform/touch/on_screen_button.h"
#include "platform/touch/on_screen_look_pad.h"
#include "platform/touch/on_screen_stick.h"
#include "platform/touch/touch_controls_layout.h"

namespace engine {

namespace {

// T must derive from OnScreenControl, whose members are bound here; the builder stays typed to T,
// so callers can go on with T's own fields.
template <class T>
TypeBuilder<T> Control(TypeRegistry& r, std::string name) {
    auto builder = r.Component<T>(std::move(name));
    // The area passes through a getter and setter pair instead of a bare member, while fingerId
    // can be read but not set.
    builder.Field("area", &OnScreenControl::areaValue, &OnScreenControl::SetAreaValue)
        .ReadOnly("fingerId", &OnScreenControl::fingerId);
    return builder;
}

}  // namespace

void RegisterTouchTypes(TypeRegistry& r) {
    Control<OnScreenButton>(r, "OnScreenButton")
        .Field("key", &OnScreenButton::key)
        .Field("keepWhileTouching", &OnScreenButton::keepWhileTouching)
        .Field("toggle", &OnScreenButton::toggle)
        .Field("label", &OnScreenButton::label)
        .ReadOnly("held", &OnScreenButton::held);
    Control<OnScreenStick>(r, "OnScreenStick")
        .Field("horizontalAxis", &OnScreenStick::horizontalAxis)
        .Field("verticalAxis", &OnScreenStick::verticalAxis)
        .Field("radius", &OnScreenStick::radius)
        .Field("deadZone", &OnScreenStick::deadZone)
        .Field("invertVertical", &OnScreenStick::invertVertical)
        .Field("rightKey", &OnScreenStick::rightKey)
        .Field("leftKey", &OnScreenStick::leftKey)
        .Field("upKey", &OnScreenStick::upKey)
        .Field("downKey", &OnScreenStick::downKey)
        .Field("keyThreshold", &OnScreenStick::keyThreshold)
        .ReadOnly("value", &OnScreenStick::value);
    // A TouchControlsLayout pointing at this pad overwrites the value when it applies: 0.5 units
    // per mm at 254 dpi becomes 0.05.
    Control<OnScreenLookPad>(r, "OnScreenLookPad").Field("sensitivity", &OnScreenLookPad::sensitivity);
    // Changing lookUnitsPerMm later has no effect until Apply runs, because OnUpdate reapplies
    // only for a new screen size or density.
    r.Component<TouchControlsLayout>("TouchControlsLayout")
        .Field("stick", &TouchControlsLayout::stick)
        .Field("lookPad", &TouchControlsLayout::lookPad)
        .Field("fire", &TouchControlsLayout::fire)
        .Field("aim", &TouchControlsLayout::aim)
        .Field("reload", &TouchControlsLayout::reload)
        .Field("jump", &TouchControlsLayout::jump)
        .Field("crouch", &TouchControlsLayout::crouch)
        .Field("run", &TouchControlsLayout::run)
        .Field("lookUnitsPerMm", &TouchControlsLayout::lookUnitsPerMm)
        .Operation("Apply", &TouchControlsLayout::Apply);
}

}  // namespace engine
