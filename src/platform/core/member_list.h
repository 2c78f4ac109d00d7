#pragma once
// The members a service steps each frame (animators, audio sources, on-screen controls),
// in the order they joined. A member that leaves while the service walks the list leaves
// a hole that is closed when the walk ends, so a step may make members leave; members
// that join during a walk wait for the next one. Walking allocates nothing.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

template <class T>
class MemberList {
public:
    explicit MemberList(std::size_t reserved = 64) { members_.reserve(reserved); }

    bool Contains(const T& member) const {
        return std::find(members_.begin(), members_.end(), &member) != members_.end();
    }
    // Appends it; the caller makes sure it is not a member already.
    void Add(T& member) { members_.push_back(&member); }
    void Remove(T& member) {
        auto it = std::find(members_.begin(), members_.end(), &member);
        if (it == members_.end()) return;
        if (walking_) {
            *it = nullptr;
            holes_ = true;
        } else {
            members_.erase(it);
        }
    }
    std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(members_.begin(), members_.end(), [](const T* m) { return m; }));
    }

    // Calls each step, one sweep after the other, for each member there when the walk
    // starts (members that left in an earlier sweep are skipped). A step that returns
    // bool drops its member from the list by returning false.
    template <class... Steps>
    void Walk(Steps&&... steps) {
        walking_ = true;
        const std::size_t n = members_.size();
        (Sweep(n, steps), ...);
        walking_ = false;
        if (holes_) {
            std::erase(members_, nullptr);
            holes_ = false;
        }
    }
    // Every member, outside a walk (a service letting go of its members when it ends).
    template <class F>
    void ForEach(F&& f) const {
        for (T* member : members_)
            if (member) f(*member);
    }

private:
    template <class F>
    void Sweep(std::size_t n, F& step) {
        for (std::size_t i = 0; i < n; ++i) {
            T* member = members_[i];
            if (!member) continue;
            if constexpr (std::is_same_v<std::invoke_result_t<F&, T&>, bool>) {
                if (!step(*member)) {
                    members_[i] = nullptr;
                    holes_ = true;
                }
            } else {
                step(*member);
            }
        }
    }

    std::vector<T*> members_;  // null where one left during a walk
    bool walking_ = false;
    bool holes_ = false;
};

}  // namespace engine
