#pragma once
// A UI scrollbar: the handle covers `size` of the track and sits at `value`, both 0..1.
// Like the slider, it changes silently until it has come to life.

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {

class TypeRegistry;

class Scrollbar final : public Component {
public:
    Event<float> onValueChanged;

    float size() const { return size_; }
    void SetSize(float size);
    float value() const { return value_; }
    void SetValue(float value);

    static void Register(TypeRegistry& registry);

private:
    float size_ = 0.2f;
    float value_ = 0;
};

}  // namespace engine
