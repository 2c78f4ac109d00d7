#pragma once
// Base of everything a scene holds (objects and components): an identity and a
// liveness token that `Ref` watches, so references read as empty once it is gone.

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

// Shared between an object and every Ref to it; outlives the object so a Ref can
// ask "are you still there?" after the memory is gone.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with its own identity
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::int64_t instanceId() const { return instanceId_; }
    bool alive() const { return token_->alive; }
    const std::shared_ptr<const LifeToken>& lifeToken() const { return constToken_; }
    // What a log line shows as its context: the scene object's name.
    virtual std::string_view displayName() const { return {}; }

protected:
    // Marks the object as gone for every Ref before its memory is released.
    void MarkDead() { token_->alive = false; }

private:
    std::int64_t instanceId_;
    std::shared_ptr<LifeToken> token_;
    std::shared_ptr<const LifeToken> constToken_;
};

}  // namespace engine
