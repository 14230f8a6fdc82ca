/*
 * Holds one exclusive flock per lock file for the whole process and counts its users in a shared
 * map. The first constructor opens and locks the file, later ones only raise the count, and the
 * last destructor closes the descriptor, which releases the lock. One mutex guards every step.
 */
#include "engine/prefs/store_lock.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/prefs/preference_store.h"

namespace engine {
namespace {

struct Held {
    int fd = -1;
    int holders = 0;
};

std::mutex g_mutex;
std::map<std::filesystem::path, Held>& HeldLocks() {
    static std::map<std::filesystem::path, Held> held;
    return held;
}

// Different spellings of one file must give the same key: a second flock through a new descriptor
// would conflict even inside this process.
std::filesystem::path Normal(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path normal = std::filesystem::weakly_canonical(file, ec);
    return ec ? file.lexically_normal() : normal;
}

} // namespace

StoreLock::StoreLock(std::filesystem::path lockFile) : m_file(Normal(lockFile)) {
    std::lock_guard lock(g_mutex);
    // This inserts an entry with no holders when the file is new, so each failure path below has
    // to erase it before throwing.
    Held& held = HeldLocks()[m_file];
    if (held.holders > 0) {
        ++held.holders;
        return;
    }
    const int fd = ::open(m_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const std::string reason = std::strerror(errno);
        HeldLocks().erase(m_file);
        throw PreferenceError("preference store lock '" + m_file.string() + "' cannot be opened: " + reason);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        HeldLocks().erase(m_file);
        if (error == EWOULDBLOCK) {
            throw PreferenceLockedError("preference store lock '" + m_file.string() +
                                        "' is held by another running game");
        }
        throw PreferenceError("preference store lock '" + m_file.string() +
                              "' cannot be taken: " + std::strerror(error));
    }
    held = Held{fd, 1};
}

StoreLock::~StoreLock() {
    std::lock_guard lock(g_mutex);
    auto it = HeldLocks().find(m_file);
    if (it == HeldLocks().end() || --it->second.holders > 0) {
        return;
    }
    ::close(it->second.fd);
    HeldLocks().erase(it);
}

} // namespace engine
