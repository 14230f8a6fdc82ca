#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/store_lock.h"

struct sqlite3;

namespace engine {

// The store could not be opened or read: the message names the file and
// carries SQLite's own text.
class PreferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Another running game holds the store's data folder.
class PreferenceLockedError : public PreferenceError {
public:
    using PreferenceError::PreferenceError;
};

// What a key holds. `Damaged` is a row whose value SQLite cannot give as
// the kind its type column names (or whose type is unknown): it reads as
// no kind at all, so a caller can tell it from a missing key.
enum class StoredKind { Absent, Int, Float, String, Damaged };

// Why the last save failed, in the terms a player can be told about; the
// detail carries SQLite's own text for the log.
enum class SaveFailureKind { None, DiskFull, ReadOnly, Busy, InputOutput, Corrupt, Other };
struct SaveFailure {
    SaveFailureKind kind = SaveFailureKind::None;
    std::string detail;
};

// The key-value preference store: int, float and string values by key,
// kept in memory and written only by Save, which commits every changed key
// in one SQLite transaction (WAL journal) through prepared statements with
// bound parameters. A crash at any moment leaves the previous save or the
// new one, never a mix. A failed save is logged with SQLite's message and
// its changes stay pending for the next one. The data folder is locked
// for the life of the store (StoreLock), so a second running game fails
// to open it instead of overwriting the first one's saves.
class PreferenceStore {
public:
    // `busyWait` is how long a save waits for another writer of the file.
    explicit PreferenceStore(std::filesystem::path file,
                             std::chrono::milliseconds busyWait = std::chrono::milliseconds(2000));
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A value stored under another kind reads as the default, and so does
    // an int that does not fit 32 bits.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    StoredKind KindOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes; false (and logged) when SQLite refused them, with
    // the reason in LastSaveFailure until the next save succeeds.
    bool Save();
    const SaveFailure& LastSaveFailure() const { return m_lastFailure; }
    std::size_t PendingCount() const { return m_dirty.size() + (m_clearAll ? 1 : 0); }
    const std::filesystem::path& File() const { return m_file; }

private:
    struct Damaged {};
    using Value = std::variant<std::int64_t, double, std::string, Damaged>;

    void Set(std::string_view key, Value value);
    void Exec(const char* sql);
    [[noreturn]] void Fail(const std::string& what) const;

    std::filesystem::path m_file;
    StoreLock m_lock;
    sqlite3* m_db = nullptr;
    std::map<std::string, Value, std::less<>> m_values;
    std::set<std::string, std::less<>> m_dirty;
    bool m_clearAll = false;
    SaveFailure m_lastFailure;
};

} // namespace engine
