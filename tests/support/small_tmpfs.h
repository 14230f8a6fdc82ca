#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/mount.h>

namespace testsupport {

// A tmpfs of a given size mounted on a folder for the life of the object,
// so a test can meet a really full disk. Mounting needs root (CI has it);
// where it is refused, Mounted() is false and Why() says so, for a skip.
class SmallTmpfs {
public:
    SmallTmpfs(std::filesystem::path folder, const std::string& size) : m_folder(std::move(folder)) {
        std::filesystem::create_directories(m_folder);
        m_mounted = ::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
        if (!m_mounted) {
            m_why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        }
    }
    ~SmallTmpfs() {
        if (m_mounted) {
            ::umount2(m_folder.c_str(), MNT_DETACH);
        }
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Why() const { return m_why; }
    // Gives the disk a new size, keeping its files.
    bool Resize(const std::string& size) {
        return ::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_REMOUNT, ("size=" + size).c_str()) == 0;
    }

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
    std::string m_why;
};

} // namespace testsupport
