// The level as a phone player sees it: the rig's on-screen controls lie clear of every
// other figure and button of the HUD and the level's canvas on the screens the game is
// played on, and the look pad leaves the level's buttons (pause, the rewarded videos) to
// the fingers that tap them.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/scene_io/content_library.h"
#include "platform/touch/on_screen_button.h"
#include "platform/touch/on_screen_controls_service.h"
#include "platform/touch/on_screen_look_pad.h"
#include "platform/touch/on_screen_stick.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_service.h"
#include "player_fixture.h"

#ifndef CRYPTSHOT_CONTENT_DIR
#error "the tests need the content folder"
#endif

namespace player_test {
namespace {

class TouchControlsHudTest : public engine::test::RuntimeFixture {
protected:
    void SetUp() override {
        RegisterAllTypes(engine::TypeRegistry::Instance());
        std::vector<std::string> errors;
        ASSERT_TRUE(engine::ContentLibrary::Mount(runtime(), CRYPTSHOT_CONTENT_DIR, errors))
            << (errors.empty() ? "" : errors.front());
        prefs().SetInt("LevelID", 0);
        prefs().SetInt("LevelNum", 1);
        prefs().SetInt("CarID", 2);
        prefs().SetInt("TutorialAlreadyShown", 1);
        ASSERT_TRUE(runtime().LoadScene("Level"));
        Step(30);
    }
    // Whether a laid-out element shows something a player reads or presses.
    static bool Visible(const engine::GameObject& o) {
        if (o.GetComponent<engine::Button>() || o.GetComponent<engine::Scrollbar>()) return true;
        if (const auto* t = o.GetComponent<engine::Text>(); t && t->enabled() && !t->text.empty()) return true;
        const auto* i = o.GetComponent<engine::Image>();
        return i && i->enabled() && i->color.a > 0;
    }
    static bool UnderTouchControls(const engine::GameObject& o) {
        for (const engine::Transform* t = &o.transform(); t; t = t->parent())
            if (t->gameObject().name() == "TouchControls") return true;
        return false;
    }
};

TEST_F(TouchControlsHudTest, TheControlsLieClearOfTheHudOnEveryScreen) {
    struct Screen {
        int width, height;
        float dpi;
    };
    const Screen screens[] = {{1280, 720, 160}, {1600, 720, 320}, {2400, 1080, 400}, {1920, 1080, 96}};
    const std::string controls = "GunRig2/HUD/TouchControls/";
    for (const Screen& s : screens) {
        SCOPED_TRACE(::testing::Message() << s.width << "x" << s.height << " at " << s.dpi);
        runtime().application().SetScreenSize(s.width, s.height);
        auto& ui = engine::UiService::Of(runtime());
        ui.SetScreenSize({static_cast<float>(s.width), static_cast<float>(s.height)});
        engine::OnScreenControlsService::Of(runtime()).SetScreenDpi(s.dpi);
        Step(2);
        ui.Layout();

        std::vector<std::pair<std::string, engine::Rect>> solid;
        for (const char* name : {"Fire", "Aim", "Reload", "Jump", "Crouch", "Run"}) {
            auto* b = runtime().FindByPath(controls + name)->GetComponent<engine::OnScreenButton>();
            ASSERT_NE(b, nullptr) << name;
            solid.emplace_back(name, b->area);
        }
        solid.emplace_back("Move",
                           runtime().FindByPath(controls + "Move")->GetComponent<engine::OnScreenStick>()->area);
        const engine::Rect look =
            runtime().FindByPath(controls + "Look")->GetComponent<engine::OnScreenLookPad>()->area;

        int checked = 0;
        for (const engine::UiNode& node : ui.nodes()) {
            const engine::GameObject& o = *node.object;
            if (node.world || node.depth == 0 || UnderTouchControls(o) || !Visible(o)) continue;
            // Full-screen layers (the damage flash) lie under everything by design.
            if (node.rect.width >= s.width && node.rect.height >= s.height) continue;
            ++checked;
            for (const auto& [name, area] : solid)
                EXPECT_FALSE(area.Overlaps(node.rect)) << name << " lies on " << o.name();
            if (o.GetComponent<engine::Button>()) {
                EXPECT_FALSE(look.Overlaps(node.rect)) << "the look pad covers " << o.name();
            }
        }
        EXPECT_GT(checked, 10);  // the HUD's figures and the level's buttons were all there to check
    }
}

}  // namespace
}  // namespace player_test
