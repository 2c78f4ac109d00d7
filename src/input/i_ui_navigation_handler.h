#pragma once
// What a selectable UI element answers to; each returns whether it used the event.

#include "platform/math/vector2.h"

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class IUINavigationHandler {
public:
    virtual ~IUINavigationHandler() = default;
    virtual bool OnUpdateSelected() { return false; }
    virtual bool OnMove(MoveDirection /*direction*/, engine::Vector2 /*moveVector*/) { return false; }
    virtual bool OnSubmit() { return false; }
    virtual bool OnCancel() { return false; }
};
