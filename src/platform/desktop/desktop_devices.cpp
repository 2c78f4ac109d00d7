/*
 * Turns SDL events into calls on the DeviceInput queue and keeps the state needed to finish or
 * undo what it queued: the codes held down, the mouse motion summed so far, and whether the
 * mouse's finger is on the screen. Handle takes one event at a time; EndEvents must follow once
 * the frame's events are through, because Handle only adds up motion and wheel, and EndEvents
 * turns the sums into axes. Keys and buttons go through Key, whose record ReleaseAll reads to lift
 * whatever is still down. A pad's joystick number is its place in pads_ plus one, so it is looked
 * up afresh for each event.
 */
#include "platform/desktop/desktop_devices.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/desktop/sdl_key_map.h"
#include "platform/devices/device_input.h"
#include "platform/devices/key_code.h"

namespace engine {

namespace {

// Mouse pixels per unit of the look axes.
constexpr float kMousePixelsPerUnit = 10;
// How far a pad's stick or trigger must go before the pad counts as used.
constexpr float kPadUseThreshold = 0.3f;

// The -1 for an unlisted button matters to Handle: it is how a d-pad press falls through to the
// code that turns it into an axis.
int PadButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
        default: return -1;
    }
}

// Numbers 6 and 7 are left out here because Handle fills them from the d-pad buttons.
int PadAxis(int sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return 0;
        case SDL_CONTROLLER_AXIS_LEFTY: return 1;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return 2;
        case SDL_CONTROLLER_AXIS_RIGHTX: return 3;
        case SDL_CONTROLLER_AXIS_RIGHTY: return 4;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return 5;
        default: return -1;
    }
}

void QueueJoyAxis(DeviceInput& touch, int joystick, int axis, float value) {
    // Slot 0 and axis 6 give "joy_0_axis_6". Even two eleven-character ints need only 33 bytes
    // with the terminator, so 40 cannot cut a name short.
    char name[40];
    std::snprintf(name, sizeof name, "joy_%d_axis_%d", joystick, axis);
    touch.QueueAxis(name, value, value);
}

// Touch-screen fingers carry 64-bit ids; the layer's are small numbers.
int FingerNumber(SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff); }

}  // namespace

// Closing a pad needs SDL's controller system still running, so this object has to go before that
// system is shut down.
DesktopDevices::~DesktopDevices() {
    for (Pad& pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
}

void DesktopDevices::OpenPads() {
    // SDL may also announce these same pads with an added event; AddPad's check of the instance id
    // makes the second call do nothing.
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) AddPad(i);
}

void DesktopDevices::AddPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index only describes the current device list, while the instance id stays with the
    // pad until it is unplugged. Later button, axis and removal events carry the instance id.
    const int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad that is already open is skipped, and so is a ninth one.
    if (PadSlot(instance) || pads_.size() >= 8) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const char* name = SDL_GameControllerName(controller);
    // SDL can return null for the name, and a std::string must not be built from null.
    pads_.push_back({controller, instance, name ? name : "Game Controller"});
    PublishNames();
}

// The releases go out while the slot number still means this pad. After the erase the pads behind
// it move down: with three pads, removing slot 2 makes the third one slot 2.
void DesktopDevices::RemovePad(int instance) {
    const int slot = PadSlot(instance);
    if (!slot) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(pads_[static_cast<std::size_t>(slot - 1)].controller));
    // Whatever the pad held goes up with it.
    for (int b = 0; b < 20; ++b) {
        // Presses are queued under the pad's own number and under joystick 0, which stands for any
        // pad, so the releases go to both as well. Key queues an up even for a button that was not
        // held.
        Key(static_cast<int>(JoystickButton(slot, b)), false);
        Key(static_cast<int>(JoystickButton(0, b)), false);
    }
    // Eight covers the six axes from PadAxis and the two made from the d-pad.
    for (int a = 0; a < 8; ++a) {
        QueueJoyAxis(touch_, slot, a, 0);
        QueueJoyAxis(touch_, 0, a, 0);
    }
    pads_.erase(pads_.begin() + (slot - 1));
    PublishNames();
}

// Zero means unknown here, but as a joystick number it means any pad. Callers must test for it
// before queueing, or an unknown pad's input would be taken as everyone's.
int DesktopDevices::PadSlot(int instance) const {
    for (std::size_t i = 0; i < pads_.size(); ++i)
        if (pads_[i].instance == instance) return static_cast<int>(i) + 1;
    return 0;
}

// Sends the whole list in slot order, so it has to run after every change to pads_ to keep names
// and joystick numbers in step.
void DesktopDevices::PublishNames() {
    std::vector<std::string> names;
    for (const Pad& pad : pads_) names.push_back(pad.name);
    touch_.SetJoystickNames(std::move(names));
}

void DesktopDevices::Key(int code, bool down) {
    // Codes outside 1..511 are dropped before they can index held_, and they are not queued
    // either.
    if (code <= 0 || code >= static_cast<int>(held_.size())) return;
    held_[static_cast<std::size_t>(code)] = down;
    touch_.QueueKey(static_cast<KeyCode>(code), down);
}

void DesktopDevices::Handle(const SDL_Event& e, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // While a key is held SDL keeps sending key-down events marked as repeats; only the
            // first one is a press.
            if (e.key.repeat) break;
            const KeyCode code = KeyCodeFromSdl(e.key.keysym.sym);
            if (code != KeyCode::None) Key(static_cast<int>(code), e.type == SDL_KEYDOWN);
            // Set even for a key with no code of its own, since pressing it still shows the player
            // is at the keyboard.
            otherDeviceUsed_ = true;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers come as touches
            // SDL counts left, middle, right; the game counts left, right, middle.
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : e.button.button - 1;
            // The remaining buttons shift down by one: SDL's button 4 becomes 3 and is sent as
            // Mouse0 + 3. Anything past 6 is ignored.
            if (button > 6) break;
            otherDeviceUsed_ = true;
            // SDL measures y from the top and the layer from the bottom: in a window 720 high, y =
            // 20 becomes 700.
            const Vector2 at{static_cast<float>(e.button.x), h - static_cast<float>(e.button.y)};
            touch_.QueuePointer(at);
            Key(static_cast<int>(KeyCode::Mouse0) + button, e.type == SDL_MOUSEBUTTONDOWN);
            // Testing fingerDown_ too lets a finger that is already down be lifted after the mode
            // was switched off in mid-drag.
            if (button == 0 && (mouseAsFinger_ || fingerDown_)) {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // Equal means there is nothing to change, as when the button was pressed before
                // the mode came on and is released after it.
                if (down == fingerDown_) break;
                fingerDown_ = down;
                touch_.QueueTouch({kMouseFinger, at, {}, down ? TouchPhase::Began : TouchPhase::Ended});
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            touch_.QueuePointer({static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y)});
            // Several motion events can arrive in one frame, so their steps are summed: 4 and then
            // 6 pixels make 10.
            mouseDx_ += static_cast<float>(e.motion.xrel);
            mouseDy_ -= static_cast<float>(e.motion.yrel);  // up is positive
            mouseMoved_ = true;
            if (e.motion.xrel != 0 || e.motion.yrel != 0) otherDeviceUsed_ = true;
            // Follows the finger itself, not the mode, so a drag in progress keeps moving until
            // the button is released.
            if (fingerDown_)
                touch_.QueueTouch({kMouseFinger,
                                   {static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y)},
                                   {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)},
                                   TouchPhase::Moved});
            break;
        case SDL_MOUSEWHEEL:
            wheel_ += e.wheel.preciseY;
            // Without this, a wheel turned under a still mouse would not make EndEvents write the
            // axes.
            mouseMoved_ = true;
            otherDeviceUsed_ = true;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Touch t;
            t.fingerId = FingerNumber(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window from the top left: y = 0.25 at
            // height 720 becomes 540.
            t.position = {e.tfinger.x * w, (1 - e.tfinger.y) * h};
            t.deltaPosition = {e.tfinger.dx * w, -e.tfinger.dy * h};
            t.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                      : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                               : TouchPhase::Moved;
            touch_.QueueTouch(t);
            break;
        }
        // The same field means different things in these two events: a device index when a pad is
        // added, an instance id when it is removed.
        case SDL_CONTROLLERDEVICEADDED: AddPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: RemovePad(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int slot = PadSlot(e.cbutton.which), button = PadButton(e.cbutton.button);
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            otherDeviceUsed_ = true;
            if (slot && button >= 0) {
                Key(static_cast<int>(JoystickButton(slot, button)), down);
                Key(static_cast<int>(JoystickButton(0, button)), down);
                break;
            }
            // The d-pad reads as two axes, as it does on most pads' raw layout.
            if (!slot) break;
            // Pressing left on the first pad queues -1 on joy_1_axis_6 and joy_0_axis_6; letting
            // go queues 0 on both.
            int axis = -1;
            float value = 0;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: axis = 6, value = -1; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: axis = 6, value = 1; break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: axis = 7, value = -1; break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: axis = 7, value = 1; break;
                default: break;
            }
            if (axis < 0) break;
            if (!down) value = 0;
            QueueJoyAxis(touch_, slot, axis, value);
            QueueJoyAxis(touch_, 0, axis, value);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int slot = PadSlot(e.caxis.which), axis = PadAxis(e.caxis.axis);
            if (!slot || axis < 0) break;
            // The raw range is -32768 to 32767, so the lowest value would come out just below -1
            // without the clamp.
            const float value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // A resting stick drifts; only a real push counts as playing with the pad.
            if (std::abs(value) > kPadUseThreshold) otherDeviceUsed_ = true;
            // Small values are queued as well; the threshold above only decides whether the pad
            // counts as used.
            QueueJoyAxis(touch_, slot, axis, value);
            QueueJoyAxis(touch_, 0, axis, value);
            break;
        }
        default: break;
    }
}

void DesktopDevices::EndEvents() {
    // Motion is per frame: a still mouse reads 0 on the look axes. Once they rest the
    // mouse writes nothing more, so a look pad dragged by a finger owns the same axes.
    if (std::exchange(dropMotion_, false)) mouseDx_ = mouseDy_ = 0;
    const float dx = mouseDx_ / kMousePixelsPerUnit, dy = mouseDy_ / kMousePixelsPerUnit;
    // A move of 25 pixels writes 2.5. If the mouse is then still, the next frame writes one 0,
    // which sets lookAxesAtRest_, and the frames after that write nothing.
    if (mouseMoved_ || !lookAxesAtRest_) {
        touch_.QueueAxis("mouse_axis_0", dx, dx);
        touch_.QueueAxis("mouse_axis_1", dy, dy);
        touch_.QueueAxis("mouse_axis_2", wheel_, wheel_);
        lookAxesAtRest_ = dx == 0 && dy == 0 && wheel_ == 0;
    }
    mouseDx_ = mouseDy_ = wheel_ = 0;
    mouseMoved_ = false;
}

// Switching off does not lift a finger that is down; the button's release does that in Handle, or
// ReleaseAll cancels it.
void DesktopDevices::SetMouseAsFinger(bool on) { mouseAsFinger_ = on; }

void DesktopDevices::ReleaseAll() {
    if (fingerDown_) {
        touch_.QueueTouch({kMouseFinger, {}, {}, TouchPhase::Canceled});
        fingerDown_ = false;
    }
    for (std::size_t code = 0; code < held_.size(); ++code)
        if (held_[code]) Key(static_cast<int>(code), false);
    mouseDx_ = mouseDy_ = wheel_ = 0;
    // Makes the next EndEvents write the cleared sums, so the look axes go to 0 even if no further
    // mouse event comes.
    mouseMoved_ = true;
}

}  // namespace engine
