#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/preference_store.h"
#include "engine/runtime.h"

namespace engine {

// The running game's preference store, opened on first use in the data
// folder: the one set with SetDataDirectory (the --data-dir flag, or a
// test's temporary folder), else where SDL says the user's data goes
// ($XDG_DATA_HOME/xiuxian/, ~/.local/share/xiuxian/ by default).
class Preferences : public RuntimeService {
public:
    static constexpr const char* FileName = "prefs.sqlite3";

    explicit Preferences(Runtime&) {}

    static void SetDataDirectory(std::filesystem::path directory);
    static std::filesystem::path DataDirectory();

    // Throws PreferenceError naming the file when it cannot be opened.
    PreferenceStore& Store();
    // Closes the store (and frees its folder for another game); the next
    // use opens the file again. Unsaved changes are dropped.
    void Close() { m_store.reset(); }

private:
    std::unique_ptr<PreferenceStore> m_store;
};

// The store of the current runtime by key, as game code uses it.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0) { return Get().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0) { return Get().GetFloat(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Get().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Get().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Get().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Get().SetString(key, value); }
    static std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0) {
        return Get().GetInt64(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Get().HasKey(key); }
    static StoredKind KindOf(std::string_view key) { return Get().KindOf(key); }
    static void DeleteKey(std::string_view key) { Get().DeleteKey(key); }
    static bool Save() { return Get().Save(); }
    static const SaveFailure& LastSaveFailure() { return Get().LastSaveFailure(); }

private:
    static PreferenceStore& Get() { return Runtime::Current().GetService<Preferences>().Store(); }
};

} // namespace engine
