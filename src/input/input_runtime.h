#pragma once
// The pieces of the running engine that input code reaches from plain objects and
// class-wide operations.

#include <string_view>

#include "platform/core/runtime.h"

namespace input_runtime {

// With no runtime running, polls read nothing rather than crash.
inline engine::DeviceInput* Touch() {
    engine::Runtime* r = engine::Runtime::Current();
    return r ? &r->devices() : nullptr;
}
inline float RealTime() {
    engine::Runtime* r = engine::Runtime::Current();
    return r ? r->time().realtimeSinceStartup() : 0.0f;
}
inline void Warning(std::string_view text, const engine::Object* context = nullptr) {
    if (engine::Runtime* r = engine::Runtime::Current()) r->log().Warning(text, context);
}
inline void Error(std::string_view text, const engine::Object* context = nullptr) {
    if (engine::Runtime* r = engine::Runtime::Current()) r->log().Error(text, context);
}
inline void Info(std::string_view text, const engine::Object* context = nullptr) {
    if (engine::Runtime* r = engine::Runtime::Current()) r->log().Info(text, context);
}

}  // namespace input_runtime
