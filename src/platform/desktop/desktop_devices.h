#pragma once
// The desktop's devices, turned into what the touch-controls layer understands: keys
// and mouse buttons as key codes, mouse motion and the wheel as "mouse_axis_0..2", the
// pointer in pixels from the bottom-left corner, game controllers (through SDL's
// controller API, hot-plugged) as joystick buttons and "joy_N_axis_A" axes of the
// first pad and of any pad, touch-screen fingers as touches. The layer's joystick
// names follow the pads present.
//
// Pad layout: A B X Y = buttons 0 1 2 3, shoulders 4 5, back 6, start 7, stick clicks
// 8 9, guide 10; axes: left stick 0 1, left trigger 2, right stick 3 4, right trigger
// 5, d-pad 6 7 (up and left negative, as pads report them).

#include <array>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {

class DeviceInput;

class DesktopDevices {
public:
    explicit DesktopDevices(DeviceInput& touch) : touch_(touch) {}
    ~DesktopDevices();
    DesktopDevices(const DesktopDevices&) = delete;
    DesktopDevices& operator=(const DesktopDevices&) = delete;

    // Opens the pads already plugged in (needs SDL's controller system started).
    void OpenPads();
    // One SDL event into the layer's queue; the window size turns positions around.
    void Handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // Once per frame, after the events: this frame's mouse motion (zero when the mouse
    // did not move), so look axes fall back to rest.
    void EndEvents();
    // Lets go of everything held (focus lost): no key stays stuck down.
    void ReleaseAll();
    // The mouse motion of the next frame's events is dropped: entering mouse look moves
    // the cursor to the window's middle, and that jump is not the player's hand.
    void DropNextMotion() { dropMotion_ = true; }

    int padCount() const { return static_cast<int>(pads_.size()); }
    // Whether a key, the mouse or a pad was used since the last call (fingers are not):
    // the on-screen controls step aside for them.
    bool TakeOtherDeviceUse() { return std::exchange(otherDeviceUsed_, false); }
    // While on, the left mouse button also acts as a finger (kMouseFinger), so the
    // on-screen sticks and pads work with a mouse.
    void SetMouseAsFinger(bool on);
    static constexpr int kMouseFinger = 1000;

private:
    struct Pad {
        void* controller = nullptr;  // SDL_GameController
        int instance = -1;           // SDL's joystick instance id
        std::string name;
    };
    void AddPad(int deviceIndex);
    void RemovePad(int instance);
    int PadSlot(int instance) const;  // 1-based joystick number, 0 when unknown
    void PublishNames();
    void Key(int code, bool down);

    DeviceInput& touch_;
    std::vector<Pad> pads_;
    float mouseDx_ = 0, mouseDy_ = 0, wheel_ = 0;
    bool mouseMoved_ = false;
    bool dropMotion_ = false;
    bool lookAxesAtRest_ = true;  // the last mouse motion queued was 0
    bool otherDeviceUsed_ = false;
    bool mouseAsFinger_ = false;
    bool fingerDown_ = false;  // the mouse's finger is on the screen
    std::array<bool, 512> held_{};
};

}  // namespace engine
