#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/math/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void Slider::SetMinValue(float value) {
    minValue_ = wholeNumbers_ ? Mathf::Round(value) : value;
    Apply(value_, created());
}

void Slider::SetMaxValue(float value) {
    maxValue_ = wholeNumbers_ ? Mathf::Round(value) : value;
    Apply(value_, created());
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    if (whole) {
        minValue_ = Mathf::Round(minValue_);
        maxValue_ = Mathf::Round(maxValue_);
    }
    Apply(value_, created());
}

void Slider::SetValue(float value) { Apply(value, created()); }

void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue_, maxValue_, value_); }

void Slider::Apply(float value, bool notify) {
    // A range typed the wrong way round still holds the value between its ends.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    float next = Mathf::Clamp(value, lo, hi);
    if (wholeNumbers_) next = Mathf::Round(next);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::Register(TypeRegistry& r) {
    // Copies set fields in this order: the range must be there before the value, or
    // the value would be clamped to the default range. Scene data may come in any
    // order, as every change of the range clamps the value again.
    r.Component<Slider>("Slider")
        .Field("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Field("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Field("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Field("value", &Slider::value, &Slider::SetValue)
        .Field("onValueChanged", &Slider::onValueChanged)
        .ReadOnly("normalizedValue", &Slider::normalizedValue)
        .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

}  // namespace engine
