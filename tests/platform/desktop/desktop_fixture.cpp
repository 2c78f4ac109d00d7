/*
 * Gives each windowed test a hidden window around the runtime, or skips the test when none opens.
 * A frame pumps the queued SDL events, steps the runtime once and then draws offscreen, so a
 * pushed event is already visible to that frame's step.
 */
#include "desktop_fixture.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

namespace engine::test {

void DesktopTest::SetUp() {
    frontEnd_ = std::make_unique<DesktopFrontEnd>(runtime());
    WindowOptions options;
    options.width = windowWidth;
    options.height = windowHeight;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    if (!frontEnd_->Open(options, false, error)) {
        // The skip returns from this function only, so a derived SetUp has to check IsSkipped
        // before it uses the front end.
        frontEnd_.reset();
        GTEST_SKIP() << "no window here: " << error;
    }
    // Events queued by an earlier test (window creation, focus) are not this test's.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void DesktopTest::TearDown() {
    RuntimeFixture::TearDown();
    frontEnd_.reset();
}

void DesktopTest::Push(SDL_Event event) { SDL_PushEvent(&event); }

void DesktopTest::Frame(int width, int height) {
    frontEnd_->PumpEvents();
    Step();
    frontEnd_->DrawOffscreen(width, height, frameTime);
}

std::vector<std::uint8_t> DesktopTest::Draw() {
    Frame(viewWidth, viewHeight);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(frontEnd().ReadPixels(rgba, w, h));
    EXPECT_EQ(w, viewWidth);
    EXPECT_EQ(h, viewHeight);
    return rgba;
}

// A pixel counts once however many channels differ, and alpha is ignored. At tolerance 24, 100
// against 124 matches and 100 against 125 differs.
double DesktopTest::DifferentShare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                                   int channelTolerance) {
    if (a.size() != b.size() || a.empty()) return 1;
    std::size_t different = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > channelTolerance) {
                ++different;
                break;
            }
    return static_cast<double>(different) / static_cast<double>(a.size() / 4);
}

}  // namespace engine::test
