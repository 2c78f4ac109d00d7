#pragma once
// Thrown by a codec when a JSON value is not what a field expects; the loader adds the
// file and the JSON path and turns it into one clear message.
//
// A fault deeper inside the value (a key of an object, an item of a list) carries the
// path from the value to it and a description of what stood there, so the message
// points at the key itself: "file: /assets/0/layers/0/speed: expected a number, got "x"".

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class FieldError : public std::runtime_error {
public:
    // `expected` completes "expected ...".
    explicit FieldError(const std::string& expected) : std::runtime_error(expected) {}

    // A message that is whole by itself ("a layer has no key \"x\""), not "expected ...".
    static FieldError Plain(const std::string& message) {
        FieldError e(message);
        e.plain_ = true;
        return e;
    }

    // The same fault seen one level out: under the key or item `step`, whose value is
    // described by `got` (kept only when the fault is that value itself).
    FieldError At(std::string_view step, const std::string& got) const {
        FieldError e(*this);
        if (e.path_.empty() && e.got_.empty()) e.got_ = got;
        e.path_ = "/" + std::string(step) + e.path_;
        return e;
    }

    // From the value handed to the codec to the fault: "/layers/0/speed", "" for the value itself.
    const std::string& path() const { return path_; }
    // What stood at the fault, "" when it is the value handed to the codec.
    const std::string& got() const { return got_; }
    bool plain() const { return plain_; }
    // The words with the path, for messages that name no JSON path of their own.
    std::string Located() const { return what() + (path_.empty() ? "" : " (at " + path_ + ")"); }

private:
    std::string path_;
    std::string got_;
    bool plain_ = false;
};

}  // namespace engine
