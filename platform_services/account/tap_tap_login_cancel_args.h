#pragma once

#include "framework/event_arg_base.h"

// The player cancelled the sign-in (the account SDK's code 80081).
class TapTapLoginCancelArgs final : public TamsuFramework::Event::EventArgOf<TapTapLoginCancelArgs> {
public:
    static TapTapLoginCancelArgs* Create() { return Acquire(); }
};
