#pragma once
// Thrown by a codec when a JSON value is not what a field expects; the loader adds the
// file and the JSON path and turns it into one clear message.

#include <stdexcept>
#include <string>

namespace engine {

class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& expected) : std::runtime_error(expected) {}
};

}  // namespace engine
