#pragma once

#include "corelib/reference.h"

namespace core {

// Base of every event argument. The event manager dispatches an argument
// to the handlers subscribed to its Id and then returns it to the
// reference pool, so a handler must not keep it after it returns.
class BaseEventArgs : public IReference {
public:
    // The event id of the argument's type.
    virtual int Id() const = 0;

protected:
    BaseEventArgs() = default;
};

} // namespace core
