#pragma once

#include <cstdlib>
#include <filesystem>

namespace testsupport {

// Where tests leave screenshots for a person to judge: under the build tree
// when run from the repository root (ctest does), else in the temporary
// folder.
inline std::filesystem::path ArtifactDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::filesystem::path dir =
        std::filesystem::is_directory("build")
            ? std::filesystem::path("build") / "artifacts"
            : std::filesystem::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") / "xiuxian-artifacts";
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace testsupport
