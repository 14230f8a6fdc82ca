#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Reads of the saved keys that tell a missing key from a damaged one: an
// absent key gives nothing (the caller's default applies), a value of
// another kind, or a row the store could not read, raises SavedStateError
// naming the key, so a damaged save is shown and never written over.
namespace stored {

std::optional<std::int64_t> ReadInt(const char* key);
std::optional<float> ReadFloat(const char* key);
std::optional<std::string> ReadString(const char* key);

} // namespace stored
