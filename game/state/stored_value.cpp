/*
 * Checks the stored kind of a preference key before reading its value. The three readers share
 * Present, which settles the absent and mismatched cases, so a typed getter runs only on a key of
 * its own kind.
 */
#include "game/state/stored_value.h"

#include "engine/prefs/preferences.h"
#include "game/state/saved_state_error.h"

namespace stored {
namespace {

const char* KindName(engine::StoredKind kind) {
    switch (kind) {
    case engine::StoredKind::Int:
        return "a whole number";
    case engine::StoredKind::Float:
        return "a decimal number";
    case engine::StoredKind::String:
        return "a text";
    case engine::StoredKind::Damaged:
        return "an unreadable value";
    case engine::StoredKind::Absent:
        break;
    }
    return "nothing";
}

// False when absent; raises when the key holds anything but `wanted`.
bool Present(const char* key, engine::StoredKind wanted) {
    const engine::StoredKind kind = engine::PlayerPrefs::KindOf(key);
    // Tested before the mismatch below: Absent differs from `wanted` too, and a first start with
    // no saved keys would otherwise raise.
    if (kind == engine::StoredKind::Absent) {
        return false;
    }
    // No conversion is tried, even between numbers: a whole number under a key read by ReadFloat
    // raises "it holds a whole number, not a decimal number".
    if (kind != wanted) {
        throw SavedStateError(key, std::string("it holds ") + KindName(kind) + ", not " + KindName(wanted));
    }
    return true;
}

} // namespace

std::optional<std::int64_t> ReadInt(const char* key) {
    if (!Present(key, engine::StoredKind::Int)) {
        return std::nullopt;
    }
    return engine::PlayerPrefs::GetInt64(key);
}

std::optional<float> ReadFloat(const char* key) {
    if (!Present(key, engine::StoredKind::Float)) {
        return std::nullopt;
    }
    return engine::PlayerPrefs::GetFloat(key);
}

std::optional<std::string> ReadString(const char* key) {
    if (!Present(key, engine::StoredKind::String)) {
        return std::nullopt;
    }
    return engine::PlayerPrefs::GetString(key);
}

} // namespace stored
