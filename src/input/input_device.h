/*
 * Chooses between two kinds of input hardware, with explicitly numbered values.
 */
#pragma once

enum class InputDevice { KeyboardAndMouse = 0, Joystick = 1 };
