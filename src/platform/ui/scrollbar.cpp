/*
 * Keeps a scrollbar's size and value within 0..1 and reports changes of value. The comparison
 * comes after clamping, so setting 1.5 on a scrollbar already at 1 runs no handler.
 */
#include "platform/ui/scrollbar.h"

#include "platform/math/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void Scrollbar::SetSize(float size) { size_ = Mathf::Clamp01(size); }

void Scrollbar::SetValue(float value) {
    const float next = Mathf::Clamp01(value);
    if (next == value_) return;
    value_ = next;
    if (created()) onValueChanged.Invoke(value_);
}

void Scrollbar::Register(TypeRegistry& r) {
    r.Component<Scrollbar>("Scrollbar")
        .Field("size", &Scrollbar::size, &Scrollbar::SetSize)
        .Field("value", &Scrollbar::value, &Scrollbar::SetValue)
        .Field("onValueChanged", &Scrollbar::onValueChanged);
}

}  // namespace engine
