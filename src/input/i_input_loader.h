#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "input/input_configuration.h"
#include "input/save_load_parameters.h"

// A source of input configurations. A failed read throws (std::runtime_error with the
// parser's or the file system's message); no record means nothing was read.
class IInputLoader {
public:
    virtual ~IInputLoader() = default;
    virtual std::optional<SaveLoadParameters> Load() = 0;
    virtual std::shared_ptr<InputConfiguration> LoadSelective(std::string_view inputConfigName) = 0;
};
