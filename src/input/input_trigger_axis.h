/*
 * Selects the left or right trigger, with fixed numbers.
 */
#pragma once

enum class InputTriggerAxis { Left = 0, Right = 1 };
