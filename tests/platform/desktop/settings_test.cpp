// The player's display settings reach the window at the next frame; the frame cap
// the loop keeps to is the player's when set.

#include "desktop_fixture.h"
#include "platform/core/application.h"
#include "platform/core/user_settings.h"

namespace engine::test {
namespace {

class DisplaySettingsTest : public DesktopTest {};

TEST_F(DisplaySettingsTest, AChangedResolutionOrFullscreenIsAppliedAtTheNextFrame) {
    UserSettings& settings = UserSettings::Of(runtime());
    Frame();
    EXPECT_EQ(frontEnd().window().width(), 320) << "the window opened as its caller asked";
    settings.SetResolution(400, 300);
    Frame();
    EXPECT_EQ(frontEnd().window().width(), 400);
    EXPECT_EQ(frontEnd().window().height(), 300);
    EXPECT_EQ(runtime().application().screenWidth(), 400);

    settings.SetFullscreen(true);
    Frame();
    EXPECT_TRUE(frontEnd().window().fullscreen());
    settings.SetFullscreen(false);
    Frame();
    EXPECT_FALSE(frontEnd().window().fullscreen());
    EXPECT_EQ(frontEnd().window().width(), 400) << "back in a window at the chosen size";

    settings.SetMasterVolume(0.5f);
    frontEnd().window().SetSize(500, 350);  // the player dragged the window's edge
    Frame();
    EXPECT_EQ(frontEnd().window().width(), 500) << "other settings leave the window alone";
}

TEST_F(DisplaySettingsTest, ThePlayersFrameCapWinsOverTheGamesTarget) {
    runtime().application().SetTargetFrameRate(1000);
    EXPECT_EQ(frontEnd().frameCap(), 1000);
    UserSettings::Of(runtime()).SetFrameCap(60);
    EXPECT_EQ(frontEnd().frameCap(), 60);
    UserSettings::Of(runtime()).SetFrameCap(0);
    EXPECT_EQ(frontEnd().frameCap(), 1000);
}

}  // namespace
}  // namespace engine::test
