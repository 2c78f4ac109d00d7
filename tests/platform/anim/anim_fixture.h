#pragma once
// The fixture of the animator tests: the runtime fixture with the engine and animation
// types registered, frames of exactly 1/64 s (so lap counts come out exact), and
// helpers that load clip, controller and avatar assets from JSON text as a content
// folder would.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/avatar.h"
#include "support/runtime_fixture.h"

namespace engine::test {

class AnimFixture : public RuntimeFixture {
protected:
    AnimFixture();

    // Loads `{"assets": [...]}` text; the errors, if any.
    std::vector<std::string> LoadAssets(std::string_view json);
    template <class T>
    std::shared_ptr<T> Asset(std::string_view name);
    // An animator on a new object named `name`, playing the controller `controller`.
    Animator* MakeAnimator(const std::string& name, std::string_view controller);
    // The state playing on `layer`.
    static std::string State(const Animator& animator, int layer = 0);

private:
    int files_ = 0;
};

}  // namespace engine::test

#include "platform/scene_io/asset_database.h"

template <class T>
std::shared_ptr<T> engine::test::AnimFixture::Asset(std::string_view name) {
    return AssetDatabase::Of(runtime()).Find<T>(name);
}
