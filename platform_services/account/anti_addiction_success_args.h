#pragma once

#include "framework/event_arg_base.h"

// The anti-addiction check accepted the player (kit code 500 or 1050).
class AntiAddictionSuccessArgs final : public TamsuFramework::Event::EventArgOf<AntiAddictionSuccessArgs> {
public:
    static AntiAddictionSuccessArgs* Create() { return Acquire(); }
};
