#pragma once
// What loaders and savers exchange with the input manager: every configuration and
// the names the four players start with (empty: none).

#include <memory>
#include <string>
#include <vector>

#include "input/input_configuration.h"

struct SaveLoadParameters {
    std::vector<std::shared_ptr<InputConfiguration>> inputConfigurations;
    std::string playerOneDefault;
    std::string playerTwoDefault;
    std::string playerThreeDefault;
    std::string playerFourDefault;
};
