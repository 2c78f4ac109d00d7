#pragma once
// Ref<T>: the only kind of pointer to a scene object or component that may be kept
// past the current call. It reads as empty once its target is destroyed, so a
// component never dereferences a soldier that died last frame.

#include <memory>
#include <type_traits>

#include "platform/core/object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    T* get() const { return (target_ && token_ && token_->alive) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void Reset(T* target = nullptr) {
        target_ = target;
        token_.reset();
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            token_ = static_cast<const Object*>(target)->lifeToken();
        } else {
            // Interfaces (IHealth, IInventory) are implemented by components.
            if (auto* object = dynamic_cast<const Object*>(target))
                token_ = object->lifeToken();
            else
                target_ = nullptr;
        }
    }

private:
    T* target_ = nullptr;
    std::shared_ptr<const LifeToken> token_;
};

}  // namespace engine
