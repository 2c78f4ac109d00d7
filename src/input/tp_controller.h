#pragma once
// A controller type that scenes may carry; it does nothing.

#include "platform/core/component.h"

class TPController final : public engine::Component {};
