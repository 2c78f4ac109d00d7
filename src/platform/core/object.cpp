/*
 * Gives every object, copies included, a fresh id counting up from 1 and its own token, marked
 * dead on destruction.
 */
#include "platform/core/object.h"

namespace engine {

namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), token_(std::make_shared<LifeToken>()), constToken_(token_) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { token_->alive = false; }

}  // namespace engine
