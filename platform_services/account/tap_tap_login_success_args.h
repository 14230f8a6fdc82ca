#pragma once

#include "framework/event_arg_base.h"

// A fresh sign-in went through; a sign-in kept on the device fires nothing.
class TapTapLoginSuccessArgs final : public TamsuFramework::Event::EventArgOf<TapTapLoginSuccessArgs> {
public:
    static TapTapLoginSuccessArgs* Create() { return Acquire(); }
};
