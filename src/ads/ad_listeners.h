#pragma once
// The listeners a component keeps on the ad service's events: added one at a time and
// removed all together, so each event is named once, where its handler is written.
// The ad service outlives every scene object, so removing never outlives an event.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/event.h"

class AdListeners {
public:
    template <class... Args, class Handler>
    void On(engine::Event<Args...>& event, Handler&& handler) {
        const std::uint32_t id = event.AddListener(std::forward<Handler>(handler));
        removers_.push_back([&event, id] { event.RemoveListener(id); });
    }
    void RemoveAll() {
        for (auto& remove : removers_) remove();
        removers_.clear();
    }
    bool empty() const { return removers_.empty(); }

private:
    std::vector<std::function<void()>> removers_;
};
