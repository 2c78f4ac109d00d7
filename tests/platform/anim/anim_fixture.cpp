/*
 * Sets up the animator tests and turns JSON text into assets in the runtime's database. Text goes
 * through a real file, so tests meet the same loading path and error texts as content on disk.
 * Assets have to be loaded before an animator is made from them, because the controller is looked
 * up by name at that moment.
 */
#include "anim_fixture.h"

#include <fstream>

#include "platform/anim/register_anim_types.h"
#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/type_registry.h"

namespace engine::test {

AnimFixture::AnimFixture() {
    frameTime = 1.0f / 64.0f;
    TypeRegistry& r = TypeRegistry::Instance();
    RegisterEngineTypes(r);
    RegisterAnimTypes(r);
}

std::vector<std::string> AnimFixture::LoadAssets(std::string_view json) {
    const auto file = dataDir() / ("assets" + std::to_string(files_++) + ".json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadFile opens the file. The counter in the name keeps a second load in the same test from
    // overwriting the first file.
    std::ofstream(file, std::ios::binary) << json;
    std::vector<std::string> errors;
    AssetDatabase::Of(runtime()).LoadFile(file, errors);
    return errors;
}

Animator* AnimFixture::MakeAnimator(const std::string& name, std::string_view controller) {
    auto* animator = MakeWith<Animator>(name);
    auto asset = Asset<AnimatorController>(controller);
    // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns a
    // value. After a failure the animator is still returned, with a null controller.
    EXPECT_TRUE(asset) << "no controller " << controller;
    animator->SetController(asset);
    return animator;
}

std::string AnimFixture::State(const Animator& animator, int layer) {
    return std::string(animator.GetCurrentAnimatorStateInfo(layer).name);
}

}  // namespace engine::test
