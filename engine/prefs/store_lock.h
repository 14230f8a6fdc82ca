#pragma once

#include <filesystem>

namespace engine {

// One running game per data folder: an exclusive flock on a lock file
// beside the store. The operating system drops it when the process ends,
// however it ends, so a crash never leaves the folder locked. Within one
// process the lock is shared: every holder of the same file counts, and the
// lock goes with the last of them.
class StoreLock {
public:
    // Throws PreferenceLockedError when another process holds the lock and
    // PreferenceError when the lock file cannot be opened.
    explicit StoreLock(std::filesystem::path lockFile);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    std::filesystem::path m_file;
};

} // namespace engine
