// The settings menu's steppers: from a value off their lists they go to the neighbour on
// the side asked for, and they hold at the ends.

#include "platform/ui/settings_menu.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/user_settings.h"
#include "platform/ui/text.h"
#include "support/services_fixture.h"

namespace engine::test {
namespace {

class SettingsMenuTest : public ServicesTest {
protected:
    void SetUp() override {
        label = MakeWith<Text>("Resolution");
        menu = MakeWith<SettingsMenu>("Menu");
        menu->resolutionLabel = label;
    }
    UserSettings& settings() { return UserSettings::Of(runtime()); }
    Text* label = nullptr;
    SettingsMenu* menu = nullptr;
};

TEST_F(SettingsMenuTest, AResolutionOffTheListStepsToItsNeighbours) {
    settings().SetResolution(1300, 700);  // a size the player typed on the command line, say
    menu->NextResolution();
    EXPECT_EQ(label->text, "1366 x 768");
    settings().SetResolution(1300, 700);
    menu->PreviousResolution();
    EXPECT_EQ(label->text, "1280 x 720");
    for (int i = 0; i < 20; ++i) menu->NextResolution();
    EXPECT_EQ(settings().width(), 3840) << "held at the largest";
    for (int i = 0; i < 20; ++i) menu->PreviousResolution();
    EXPECT_EQ(settings().width(), 800) << "held at the smallest";
}

TEST_F(SettingsMenuTest, TheListHoldsOnlySizesThatFitTheDisplay) {
    runtime().application().SetDisplaySize(1600, 900);
    settings().SetResolution(1280, 720);
    for (int i = 0; i < 20; ++i) menu->NextResolution();
    EXPECT_EQ(label->text, "1600 x 900") << "held at the largest that fits";
    runtime().application().SetDisplaySize(1366, 768);  // the window moved to a smaller display
    menu->PreviousResolution();
    EXPECT_EQ(label->text, "1366 x 768");
}

TEST_F(SettingsMenuTest, TheFrameCapStepsFromNoneUpAndBack) {
    menu->PreviousFrameCap();
    EXPECT_EQ(settings().frameCap(), 0);
    menu->NextFrameCap();
    EXPECT_EQ(settings().frameCap(), 30);
    settings().SetFrameCap(100);
    menu->NextFrameCap();
    EXPECT_EQ(settings().frameCap(), 120);
    for (int i = 0; i < 20; ++i) menu->NextFrameCap();
    EXPECT_EQ(settings().frameCap(), 240);
}

}  // namespace
}  // namespace engine::test
