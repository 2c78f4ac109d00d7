#pragma once
// One scene-wide instance of a component type, found in the loaded scenes or created
// on first use. Derive T from Singleton<T>; a derived OnDestroy must call this one.
//
// The three values are process-wide per T, like the statics they stand for. Tests that
// run the app several times in one process call ResetProcessState() between runs; within
// one run nothing resets them, so a destroyed singleton stays gone.

#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/type_name.h"
#include "platform/core/component.h"
#include "platform/core/runtime.h"

namespace Halberd::Utility {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        engine::Runtime* runtime = engine::Runtime::Current();
        if (state().applicationIsQuitting) {
            if (runtime)
                runtime->log().Warning("[Singleton] Instance '" + FullTypeName<T>() +
                                       "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> hold(state().lock);
        if (!state().instance && runtime) {
            state().instance = runtime->FindObjectOfType<T>();
            std::vector<T*> all;
            runtime->FindObjectsOfType<T>(all);
            if (all.size() > 1) {
                runtime->log().Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                    "the scene might fix it.");
                return state().instance.get();
            }
            if (!state().instance) {
                if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
                    // An abstract base cannot be made on demand; the scene has to supply a concrete one.
                    runtime->log().Error("[Singleton] No instance of '" + FullTypeName<T>() +
                                         "' in the loaded scenes and the type cannot be created.");
                } else {
                    engine::GameObject* object = runtime->CreateObject("(singleton) " + FullTypeName<T>());
                    state().instance = object->AddComponent<T>();
                    runtime->KeepAcrossLoads(*object);
                }
            }
        }
        return state().instance.get();
    }

    static bool applicationIsQuitting() { return state().applicationIsQuitting; }

    // Between runs of the app in one process (tests) only.
    static void ResetProcessState() {
        std::lock_guard<std::mutex> hold(state().lock);
        state().instance.Reset();
        state().applicationIsQuitting = false;
    }

    void OnDestroy() override { state().applicationIsQuitting = true; }

private:
    struct State {
        engine::Ref<T> instance;
        std::mutex lock;
        bool applicationIsQuitting = false;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace Halberd::Utility
