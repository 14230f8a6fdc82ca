#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A settings asset (or another small JSON settings document) that cannot be
// used: the message names the asset or file and, where it applies, the
// member at fault. It never quotes a value, since settings hold secrets.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A settings asset that is not among the built-in resources at all.
class SettingsAssetMissing : public SettingsError {
public:
    SettingsAssetMissing(std::string name, const std::string& message)
        : SettingsError(message), m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};

} // namespace engine
