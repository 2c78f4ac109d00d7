/*
 * Chooses one of the two D-pad directions, with explicitly numbered values.
 */
#pragma once

enum class InputDPADAxis { Horizontal = 0, Vertical = 1 };
