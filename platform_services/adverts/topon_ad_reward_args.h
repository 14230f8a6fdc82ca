#pragma once

#include "framework/event_arg_base.h"

// The advert that was asked for has paid out; the waiting screen applies its reward.
class ToponAdRewardArgs final : public TamsuFramework::Event::EventArgOf<ToponAdRewardArgs> {
public:
    static ToponAdRewardArgs* Create() { return Acquire(); }
};
