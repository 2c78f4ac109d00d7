#pragma once
// A named list of axis configurations: one player's whole set of bindings.

#include <memory>
#include <string>
#include <vector>

#include "input/axis_configuration.h"

class InputConfiguration {
public:
    InputConfiguration() : InputConfiguration("New Configuration") {}
    explicit InputConfiguration(std::string name) : name(std::move(name)) {}

    std::string name;
    std::vector<std::unique_ptr<AxisConfiguration>> axes;
    bool isExpanded = false;

    // Same name, fresh copies of the entries (not initialised).
    static std::unique_ptr<InputConfiguration> Duplicate(const InputConfiguration& source);
};
