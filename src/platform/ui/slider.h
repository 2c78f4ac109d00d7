#pragma once
// A UI slider (volume, sensitivity). The value always lies in [minValue, maxValue].
//
// A slider still being built (scene data, a copy being made) takes its values silently;
// once it has come to life, every change of value runs onValueChanged. That keeps a
// scene's wiring from firing while the scene is still half made.

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {

class TypeRegistry;

class Slider final : public Component {
public:
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    // Snaps the value (and the range ends) to whole numbers.
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Where the value sits in the range, 0..1 (the handle's place).
    float normalizedValue() const;

    static void Register(TypeRegistry& registry);

private:
    void Apply(float value, bool notify);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine
