#pragma once

#include "framework/event_arg_base.h"

// The sign-in failed, whatever the cause, so the login screen can tell the player.
class TapTapLoginFailedArgs final : public TamsuFramework::Event::EventArgOf<TapTapLoginFailedArgs> {
public:
    static TapTapLoginFailedArgs* Create() { return Acquire(); }
};
