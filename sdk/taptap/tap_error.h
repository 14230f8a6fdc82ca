#pragma once

#include <stdexcept>
#include <string>

namespace sdk::taptap {

// The error a call of the account SDK or its kit raises at once.
class TapError : public std::runtime_error {
public:
    TapError(int code, const std::string& message) : std::runtime_error(message), m_code(code), m_message(message) {}

    int Code() const { return m_code; }
    const std::string& Message() const { return m_message; }

private:
    int m_code;
    std::string m_message;
};

} // namespace sdk::taptap
