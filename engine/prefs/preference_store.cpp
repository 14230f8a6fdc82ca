/*
 * Keeps typed preferences in memory, backed by a SQLite table. The constructor reads every row
 * into m_values; from then on the getters and setters work on memory alone, with changed keys
 * noted in m_dirty and a full wipe in m_clearAll. Save writes those pending changes in one
 * transaction and forgets them only once it has committed. Trouble with the database during
 * construction throws PreferenceError, while a failed Save returns false and leaves the reason in
 * m_lastFailure.
 */
#include "engine/prefs/preference_store.h"

#include <cmath>
#include <limits>

#include <sqlite3.h>

#include "engine/log.h"

namespace engine {
namespace {

// These numbers are stored in the type column, so changing one would make existing rows read as
// another kind or as damaged.
enum ValueType : int { IntType = 0, FloatType = 1, StringType = 2 };

// Finalises a prepared statement on every path out of a scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Finalising null does nothing, so a statement that was never prepared is fine here.
    ~Statement() { sqlite3_finalize(stmt); }
};

// The folder made when missing, so the lock file beside the store can be.
std::filesystem::path LockFileOf(const std::filesystem::path& file) {
    // The error_code overload keeps a failure to make the folder from throwing here; the code is
    // not looked at.
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    return std::filesystem::path(file.string() + ".lock");
}

SaveFailureKind KindOfError(int code) {
    // Extended codes carry the primary code in their low byte. SQLITE_IOERR_WRITE is 778, and 778
    // & 0xff is 10, which is SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return SaveFailureKind::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return SaveFailureKind::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return SaveFailureKind::Busy;
    case SQLITE_IOERR:
        return SaveFailureKind::InputOutput;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return SaveFailureKind::Corrupt;
    default:
        return SaveFailureKind::Other;
    }
}

} // namespace

// m_lock is built from m_file, the member, because the parameter has been moved from by then.
// m_file must therefore be declared before m_lock, and the lock is made before the database is
// opened.
PreferenceStore::PreferenceStore(std::filesystem::path file, std::chrono::milliseconds busyWait)
    : m_file(std::move(file)), m_lock(LockFileOf(m_file)) {
    if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Fail("cannot open");
    }
    sqlite3_busy_timeout(m_db, static_cast<int>(busyWait.count()));
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
    // The value column has no declared type, so SQLite keeps each value in the storage class it
    // was bound with. The loading loop below relies on that to check a value against its type.
    Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");

    Statement select;
    if (sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM prefs", -1, &select.stmt, nullptr) != SQLITE_OK) {
        Fail("cannot read");
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        std::string key = keyText != nullptr ? keyText : "";
        // A row is taken only as the kind its type names and its value has;
        // anything else is kept as damaged rather than read as a default.
        const int type =
            sqlite3_column_type(select.stmt, 1) == SQLITE_INTEGER ? sqlite3_column_int(select.stmt, 1) : -1;
        const int stored = sqlite3_column_type(select.stmt, 2);
        if (type == IntType && stored == SQLITE_INTEGER) {
            // A type that is not an integer was turned into -1, which matches no branch and ends
            // as Damaged.
            m_values[key] = static_cast<std::int64_t>(sqlite3_column_int64(select.stmt, 2));
        } else if (type == FloatType && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
            m_values[key] = sqlite3_column_double(select.stmt, 2);
        } else if (type == StringType && stored == SQLITE_TEXT) {
            // The text is fetched before its byte count, so the count belongs to the converted
            // text. Using the count keeps strings with embedded zero bytes whole.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 2));
            int bytes = sqlite3_column_bytes(select.stmt, 2);
            m_values[key] = std::string(text != nullptr ? text : "", static_cast<std::size_t>(bytes));
        } else {
            m_values[key] = Damaged{};
        }
    }
    // The loop ends on anything but a row. Only SQLITE_DONE means the whole table was read; any
    // other code would leave m_values incomplete.
    if (rc != SQLITE_DONE) {
        Fail("cannot read");
    }
}

PreferenceStore::~PreferenceStore() {
    sqlite3_close_v2(m_db);
}

// For use during construction only: a constructor that throws gets no destructor call, so the
// connection is closed here. The message is built first because sqlite3_errmsg reads from the
// connection. sqlite3_close_v2 puts off the real close until open statements are finalised, which
// the loading loop needs when it fails halfway. SQLite leaves m_db null only if it could not
// allocate the handle.
void PreferenceStore::Fail(const std::string& what) const {
    std::string message = "preference store '" + m_file.string() + "': " + what + ": " +
                          (m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory");
    if (m_db != nullptr) {
        sqlite3_close_v2(m_db);
    }
    throw PreferenceError(message);
}

void PreferenceStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied and freed before Fail, which throws and never returns here.
        std::string text = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        Fail(std::string(sql) + " failed (" + text + ")");
    }
}

// A stored number that does not fit is treated as missing, not cut down: with a 32-bit int,
// 3000000000 gives defaultValue.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const std::int64_t value = GetInt64(key, defaultValue);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

// The kinds are not converted into each other: a key last set with SetFloat or SetString gives the
// default here, as does a damaged one.
std::int64_t PreferenceStore::GetInt64(std::string_view key, std::int64_t defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || !std::holds_alternative<std::int64_t>(it->second)) {
        return defaultValue;
    }
    return std::get<std::int64_t>(it->second);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || !std::holds_alternative<double>(it->second)) {
        return defaultValue;
    }
    // A double beyond the float range reads as infinite rather than as an
    // undefined conversion.
    const double value = std::get<double>(it->second);
    // Infinities and NaN skip this branch, as the cast carries them over. A stored 1e300 is finite
    // but above the float limit of about 3.4e38, so it reads as infinity.
    if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || !std::holds_alternative<std::string>(it->second)) {
        return std::string(defaultValue);
    }
    return std::get<std::string>(it->second);
}

// Replaces whatever the key held, a damaged value included. Nothing reaches the file until Save.
void PreferenceStore::Set(std::string_view key, Value value) {
    m_values.insert_or_assign(std::string(key), std::move(value));
    m_dirty.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    // Widened so that GetInt and GetInt64 read the same alternative; a plain int is not one of the
    // kinds the getters look for.
    Set(key, static_cast<std::int64_t>(value));
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, static_cast<double>(value));
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// True for a damaged value too, although every getter returns its default for one.
bool PreferenceStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

StoredKind PreferenceStore::KindOf(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return StoredKind::Absent;
    }
    // The cases follow the order of the alternatives in Value, so reordering them there changes
    // the answers here.
    switch (it->second.index()) {
    case 0:
        return StoredKind::Int;
    case 1:
        return StoredKind::Float;
    case 2:
        return StoredKind::String;
    default:
        return StoredKind::Damaged;
    }
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (auto it = m_values.find(key); it != m_values.end()) {
        m_values.erase(it);
        // The key is now dirty but absent from m_values, which is how Save knows to delete its
        // row. Deleting an unknown key leaves nothing to save.
        m_dirty.emplace(key);
    }
}

void PreferenceStore::DeleteAll() {
    m_values.clear();
    // The wipe of the whole table covers earlier changes. Keys set afterwards become dirty again,
    // and Save writes them after the wipe.
    m_dirty.clear();
    m_clearAll = true;
}

bool PreferenceStore::Save() {
    if (PendingCount() == 0) {
        m_lastFailure = {};
        return true;
    }
    // Shared exit for each failed step. m_dirty and m_clearAll are left as they were, so the next
    // Save tries the same changes again. If BEGIN itself failed there is nothing to roll back, and
    // the result of ROLLBACK is ignored.
    auto report = [this](const char* step) {
        // Read before the rollback, which sets an error of its own.
        m_lastFailure.kind = KindOfError(sqlite3_extended_errcode(m_db));
        m_lastFailure.detail =
            "preference store '" + m_file.string() + "': save failed at " + step + ": " + sqlite3_errmsg(m_db);
        EngineLog::Error(m_lastFailure.detail);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // IMMEDIATE takes the write lock at the start, so another writer shows up as a failure at
    // begin and not partway through the changes.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return report("begin");
    }
    if (m_clearAll && sqlite3_exec(m_db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return report("clear");
    }
    Statement upsert;
    Statement remove;
    if (sqlite3_prepare_v2(m_db,
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert.stmt, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &remove.stmt, nullptr) != SQLITE_OK) {
        return report("prepare");
    }
    for (const std::string& key : m_dirty) {
        auto it = m_values.find(key);
        sqlite3_stmt* stmt = it == m_values.end() ? remove.stmt : upsert.stmt;
        // A statement that has been stepped must be reset before it takes new bindings, and both
        // statements are reused from key to key.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (it != m_values.end()) {
            const Value& value = it->second;
            if (const auto* i = std::get_if<std::int64_t>(&value)) {
                sqlite3_bind_int(stmt, 2, IntType);
                sqlite3_bind_int64(stmt, 3, *i);
            } else if (const auto* d = std::get_if<double>(&value)) {
                sqlite3_bind_int(stmt, 2, FloatType);
                sqlite3_bind_double(stmt, 3, *d);
            } else if (const auto* s = std::get_if<std::string>(&value)) {
                sqlite3_bind_int(stmt, 2, StringType);
                sqlite3_bind_text(stmt, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            } else {
                // Only rows read from the file are damaged, and a read row is never dirty.
                continue;
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            return report("write");
        }
    }
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return report("commit");
    }
    // Reached only after the commit, so no change is forgotten before it is in the file.
    m_dirty.clear();
    m_clearAll = false;
    m_lastFailure = {};
    return true;
}

} // namespace engine
