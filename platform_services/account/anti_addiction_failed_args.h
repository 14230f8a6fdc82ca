#pragma once

#include "framework/event_arg_base.h"

// The anti-addiction check refused the player (any other kit code).
class AntiAddictionFailedArgs final : public TamsuFramework::Event::EventArgOf<AntiAddictionFailedArgs> {
public:
    static AntiAddictionFailedArgs* Create() { return Acquire(); }
};
