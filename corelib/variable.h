#pragma once

#include <typeindex>

#include "corelib/reference.h"

namespace core {

// A pooled value stored as named data of a state machine. The machine
// returns a value to the reference pool when another replaces it under the
// same name, when it is removed and when the machine is destroyed.
class Variable : public IReference {
public:
    // The type of the value held.
    virtual std::type_index ValueType() const noexcept = 0;

protected:
    Variable() = default;
};

} // namespace core
