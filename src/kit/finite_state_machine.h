#pragma once
// A holder for one state callback that the owner runs each step.

#include <array>
#include <cstring>
#include <functional>

namespace Halberd::Utility {

class FiniteStateMachine {
public:
    // A state is a bound operation: two states are the same when they name the same
    // operation of the same object, which a bare std::function cannot tell.
    class ActiveState {
    public:
        ActiveState() = default;
        ActiveState(std::nullptr_t) {}
        template <class C>
        ActiveState(C* target, void (C::*method)())
            : target_(target), call_([target, method] { (target->*method)(); }) {
            static_assert(sizeof(method) <= sizeof(method_));
            std::memcpy(method_.data(), &method, sizeof(method));
        }
        // A free function or a static operation.
        ActiveState(void (*function)()) : function_(function), call_(function) {}

        explicit operator bool() const { return static_cast<bool>(call_); }
        void operator()() const { call_(); }
        bool operator==(const ActiveState& other) const {
            return target_ == other.target_ && method_ == other.method_ && function_ == other.function_ &&
                   static_cast<bool>(call_) == static_cast<bool>(other.call_);
        }

    private:
        // The operation's bytes: pointers to members of different classes only compare this way.
        const void* target_ = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method_{};
        void (*function_)() = nullptr;
        std::function<void()> call_;
    };

    FiniteStateMachine() = default;

    void SetState(ActiveState newActiveState) { activeState = std::move(newActiveState); }
    void UpdateState() {
        if (activeState) activeState();
    }
    ActiveState GetActiveState() const { return activeState; }
    bool StateEquals(const ActiveState& state) const { return activeState == state; }

    ActiveState activeState;
};

}  // namespace Halberd::Utility
