/*
 * Checks that ToggelMove plays animator states, and that the input scripts can be found,
 * configured and called through the type registry. The first test calls the toggle directly, the
 * second goes by name, as scene data does. In both, a state change becomes visible only after a
 * Step. The registry part needs the types registered before any lookup.
 */
#include "input/toggel_move.h"

#include <gtest/gtest.h>

#include "input/mouse_look1.h"
#include "input/register_input_types.h"
#include "input/simple_smooth_mouse_look.h"
#include "input/standalone_input_module.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/type_registry.h"
#include "support/runtime_fixture.h"

namespace input_test {

class ToggelMoveTest : public engine::test::RuntimeFixture {
protected:
    // A panel whose animator has a resting state and the two toggle states.
    engine::Animator* Panel() {
        auto controller = std::make_shared<engine::AnimatorController>();
        engine::AnimatorControllerLayer layer;
        layer.name = "Base Layer";
        // Rest comes first and is the state the animator is in after its first frame. The other
        // two names must match what MoveRight and MoveLeft play.
        for (const char* name : {"Rest", "toggelmoveRight", "toggelmoveLeft"}) {
            engine::AnimatorState state;
            state.name = name;
            layer.states.push_back(state);
        }
        controller->SetLayers({layer});
        auto* animator = MakeWith<engine::Animator>("Panel");
        animator->SetController(controller);
        return animator;
    }
};

TEST_F(ToggelMoveTest, PlaysTheToggleStatesOfItsOwnAnimator) {
    auto* animator = Panel();
    // The animator is already on the object, and the toggle has found it by the time AddComponent
    // returns, before any Step.
    auto* toggle = animator->gameObject().AddComponent<ToggelMove>();
    ASSERT_EQ(toggle->anim.get(), animator);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
    toggle->MoveRight();
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("toggelmoveRight"));
    toggle->MoveLeft();
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("toggelmoveLeft"));

    // With no animator on its object the controls do nothing.
    auto* bare = MakeWith<ToggelMove>("Bare");
    EXPECT_FALSE(bare->anim);
    // These calls pass by not crashing; there is no state to check without an animator.
    bare->MoveRight();
    bare->MoveLeft();
}

TEST_F(ToggelMoveTest, SceneDataPlacesTheLookAndToggleScriptsAndTheNavigationModule) {
    auto& registry = engine::TypeRegistry::Instance();
    engine::RegisterEngineTypes(registry);
    RegisterInputTypes(registry);
    for (const char* name : {"SimpleSmoothMouseLook", "MouseLook1", "ToggelMove", "StandaloneInputModule"}) {
        const engine::TypeInfo* type = registry.Find(name);
        // The assert ends the test on a missing type, because the next line reads through the
        // pointer.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->kind, engine::TypeKind::Component) << name;
    }
    engine::LoadContext context(runtime());

    auto* camera = Make("Camera");
    auto* look = camera->AddComponent<SimpleSmoothMouseLook>();
    const engine::TypeInfo* lookType = registry.Find("SimpleSmoothMouseLook");
    // The setter converts a two-element JSON array into the vector field, so 359 arrives as x. The
    // getter below goes the other way and yields the default minimumY as a number.
    lookType->FindField("clampInDegrees")->set(look, engine::Json::array({359, 100}), context);
    EXPECT_EQ(look->clampInDegrees.x, 359.0f);
    EXPECT_EQ(lookType->FindField("minimumY")->get(look), engine::Json(-60.0));

    auto* module = MakeWith<StandaloneInputModule>("EventSystem");
    registry.Find("StandaloneInputModule")->FindField("m_SubmitButton")->set(module, engine::Json("Fire"), context);
    EXPECT_EQ(module->m_SubmitButton, "Fire");

    auto* animator = Panel();
    auto* toggle = animator->gameObject().AddComponent<ToggelMove>();
    // Operations are looked up by name and argument count, here none. Exactly one match is
    // asserted before the first element is used.
    const auto ops = registry.Find("ToggelMove")->FindOperations("MoveRight", 0);
    ASSERT_EQ(ops.size(), 1u);
    // The empty array stands for no arguments. The call has the same effect as
    // toggle->MoveRight(), so it too needs a Step before the state name changes.
    ops[0]->invoke(toggle, engine::Json::array(), context);
    Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "toggelmoveRight");
}

}  // namespace input_test
