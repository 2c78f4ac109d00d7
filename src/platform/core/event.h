#pragma once
// Scene-wired callback lists: a button's click, a death event, a per-player event.
// Scene data fills them with bound operations; code may add listeners too.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component_types.h"
#include "platform/core/ref.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // A copy (an instantiated object's event) keeps the wiring, not code listeners,
    // which belong to whoever added them.
    Event(const Event& other) : wired_(other.wired_) {}
    Event& operator=(const Event& other) {
        if (this != &other) wired_ = other.wired_;
        return *this;
    }

    // A call wired in scene data: an operation of a component, kept as a Ref so a
    // destroyed target is skipped, and remapped when its object is copied.
    struct WiredCall {
        Ref<Object> target;
        std::function<void(Object& target, Args...)> invoke;
        std::string description;  // how scene data wrote it, for writing it back
    };
    void AddWired(Ref<Object> target, std::function<void(Object&, Args...)> invoke, std::string description) {
        wired_.push_back({std::move(target), std::move(invoke), std::move(description)});
    }
    void ClearWired() { wired_.clear(); }
    const std::vector<WiredCall>& wired() const { return wired_; }
    void RemapWired(const CloneMap& map) {
        for (auto& w : wired_)
            if (Object* copy = map.Find(w.target.get())) w.target = copy;
    }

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

    // Wired calls run first, then listeners. Listeners added while invoking run from
    // the next invocation on; removing one while invoking (even the running one) is safe.
    void Invoke(Args... args) {
        for (std::size_t i = 0, n = wired_.size(); i < n && i < wired_.size(); ++i)
            if (Object* target = wired_[i].target.get()) wired_[i].invoke(*target, args...);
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
    std::vector<WiredCall> wired_;
    std::vector<Entry> listeners_;
    std::vector<Entry> added_;  // added while invoking: moving listeners_ then would move a running callback
    std::uint32_t nextId_ = 1;
    int invoking_ = 0;
};

}  // namespace engine
