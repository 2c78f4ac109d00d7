/*
 * Selects one trigger, or either of them through Any.
 */
#pragma once

enum class InputTriggerButton { Left = 0, Right = 1, Any = 2 };
