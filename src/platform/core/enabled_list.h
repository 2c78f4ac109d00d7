#pragma once
// The enabled components of one type on shown objects, in creation order: what a
// per-frame step walks instead of searching the scene. A component joins in its
// OnEnable and leaves in its OnDisable; the list keeps its room.

#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class EnabledList {
public:
    const std::vector<T*>& items() const { return items_; }

    void Add(T& item) {
        const auto at = std::lower_bound(items_.begin(), items_.end(), &item, Earlier);
        if (at == items_.end() || *at != &item) items_.insert(at, &item);
    }
    void Remove(T& item) {
        const auto at = std::lower_bound(items_.begin(), items_.end(), &item, Earlier);
        if (at != items_.end() && *at == &item) items_.erase(at);
    }

private:
    static bool Earlier(const T* a, const T* b) { return a->instanceId() < b->instanceId(); }
    std::vector<T*> items_;
};

}  // namespace engine
