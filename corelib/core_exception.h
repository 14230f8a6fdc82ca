#pragma once

#include <stdexcept>

namespace core {

// The one error type of the core package. Raised for misuse the caller can
// report (a duplicate subscription, an absent event, a double release);
// the message names the id, type or name at fault.
class CoreException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace core
