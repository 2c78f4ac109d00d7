#pragma once
// What the input facade asks: a named axis or button. The scene supplies the concrete
// controller; the kit's singleton finds it.

#include <string_view>

#include "kit/singleton.h"

class InputController : public Halberd::Utility::Singleton<InputController> {
public:
    virtual float GetAxis(std::string_view axisName) = 0;
    virtual float GetAxisRaw(std::string_view axisName) = 0;
    virtual bool GetButtonDown(std::string_view buttonName) = 0;
    virtual bool GetButton(std::string_view buttonName) = 0;
    virtual bool GetButtonUp(std::string_view buttonName) = 0;
};
