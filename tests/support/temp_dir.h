/*
 * Ties a scratch folder to an object's lifetime, so files written under Path() go with it.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        // The pid separates concurrent processes, the counter objects within one process, and the
        // random number leftovers from a reused pid.
        m_path = std::filesystem::temp_directory_path() /
                 ("xiuxian-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
                  std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would terminate the test run.
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace testsupport
