/*
 * Picks the preference folder, either the one set in advance or the one SDL reports, and opens the
 * store on first request. The set folder is process-wide and guarded by a mutex; changing it does
 * not move a store already open.
 */
#include "engine/prefs/preferences.h"

#include <mutex>

#include <SDL.h>

namespace engine {
namespace {
std::mutex g_directoryMutex;
std::filesystem::path g_directory;
} // namespace

void Preferences::SetDataDirectory(std::filesystem::path directory) {
    std::lock_guard lock(g_directoryMutex);
    g_directory = std::move(directory);
}

std::filesystem::path Preferences::DataDirectory() {
    {
        std::lock_guard lock(g_directoryMutex);
        if (!g_directory.empty()) {
            return g_directory;
        }
    }
    char* path = SDL_GetPrefPath("", "xiuxian");
    if (path == nullptr) {
        throw PreferenceError(std::string("cannot find the user's data folder: ") + SDL_GetError());
    }
    std::filesystem::path directory(path);
    // SDL allocated this string, so SDL_free must release it, after the path has taken its copy.
    SDL_free(path);
    return directory;
}

PreferenceStore& Preferences::Store() {
    if (!m_store) {
        m_store = std::make_unique<PreferenceStore>(DataDirectory() / FileName);
    }
    return *m_store;
}

} // namespace engine
