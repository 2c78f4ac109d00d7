/*
 * Deep-copies a configuration: every entry is cloned through AxisConfiguration::Duplicate, so
 * editing the copy's list leaves the source alone. isExpanded starts false again.
 */
#include "input/input_configuration.h"

std::unique_ptr<InputConfiguration> InputConfiguration::Duplicate(const InputConfiguration& source) {
    auto copy = std::make_unique<InputConfiguration>(source.name);
    copy->axes.reserve(source.axes.size());
    for (const auto& entry : source.axes) copy->axes.push_back(AxisConfiguration::Duplicate(*entry));
    return copy;
}
