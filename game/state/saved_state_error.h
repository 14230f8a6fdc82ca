#pragma once

#include <stdexcept>
#include <string>

// A stored value that does not parse: names the preference key, so the
// player can be told what is damaged; nothing is written back after it.
class SavedStateError : public std::runtime_error {
public:
    SavedStateError(std::string key, const std::string& problem)
        : std::runtime_error("saved value '" + key + "' cannot be read: " + problem), m_key(std::move(key)) {}
    const std::string& Key() const { return m_key; }

private:
    std::string m_key;
};
