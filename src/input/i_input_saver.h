#pragma once

#include "input/save_load_parameters.h"

// A target for input configurations. A failed write throws std::runtime_error.
class IInputSaver {
public:
    virtual ~IInputSaver() = default;
    virtual void Save(const SaveLoadParameters& parameters) = 0;
};
