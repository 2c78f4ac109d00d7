#pragma once
// Scene-wired callback lists: a button's click, a death event, a per-player event.
// Scene data fills them with bound operations; code may add listeners too.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    std::uint32_t AddListener(Callback callback) {
        (invoking_ ? added_ : listeners_).push_back({nextId_, std::move(callback), false});
        return nextId_++;
    }
    void RemoveListener(std::uint32_t id) {
        for (auto& e : listeners_)
            if (e.id == id) e.removed = true;
        std::erase_if(added_, [id](const Entry& e) { return e.id == id; });
        Prune();
    }
    void RemoveAllListeners() {
        for (auto& e : listeners_) e.removed = true;
        added_.clear();
        Prune();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& e : listeners_) n += e.removed ? 0 : 1;
        return n + added_.size();
    }

    // Listeners added while invoking run from the next invocation on; removing one
    // while invoking (even the running one) is safe.
    void Invoke(Args... args) {
        ++invoking_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (!listeners_[i].removed && listeners_[i].callback) listeners_[i].callback(args...);
        --invoking_;
        Prune();
    }

private:
    struct Entry {
        std::uint32_t id;
        Callback callback;
        bool removed;
    };
    void Prune() {
        if (invoking_ != 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
        for (auto& e : added_) listeners_.push_back(std::move(e));
        added_.clear();
    }
    std::vector<Entry> listeners_;
    std::vector<Entry> added_;  // added while invoking: moving listeners_ then would move a running callback
    std::uint32_t nextId_ = 1;
    int invoking_ = 0;
};

}  // namespace engine
