#pragma once
// The windowed tests' fixture: a runtime with a hidden window, the GL renderer and the
// desktop devices around it, on whatever display there is (CTest gives them a virtual
// one). Without a display the tests skip.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/desktop/desktop_front_end.h"
#include "support/runtime_fixture.h"

union SDL_Event;

namespace engine::test {

class DesktopTest : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    DesktopFrontEnd& frontEnd() { return *frontEnd_; }
    // The window's size, set before SetUp runs.
    int windowWidth = 320, windowHeight = 240;
    // Pushes an event into SDL's queue; the next frame's PumpEvents takes it.
    static void Push(SDL_Event event);
    // One windowed frame: events in, a step, the frame drawn offscreen.
    void Frame(int width = 320, int height = 240);
    // One frame drawn at viewWidth x viewHeight, read back as RGBA rows.
    std::vector<std::uint8_t> Draw();
    int viewWidth = 320, viewHeight = 240;
    // The share of pixels of two RGBA pictures whose colour channels differ by more
    // than the tolerance (1 when their sizes differ or they are empty): how reference
    // pictures are compared.
    static double DifferentShare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                                 int channelTolerance = 24);

private:
    std::unique_ptr<DesktopFrontEnd> frontEnd_;
};

}  // namespace engine::test
