#pragma once

#include "framework/event_arg_base.h"

// The tribulation's bar ran out: the tribulation failed.
class FailDujieArgs final : public TamsuFramework::Event::EventArgOf<FailDujieArgs> {
public:
    static FailDujieArgs* Create() { return Acquire(); }
};
