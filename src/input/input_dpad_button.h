/*
 * Numbers the D-pad's four straight directions, then the diagonals, then Any.
 */
#pragma once

enum class InputDPADButton {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
    Left_Up = 4,
    Right_Up = 5,
    Left_Down = 6,
    Right_Down = 7,
    Any = 8
};
