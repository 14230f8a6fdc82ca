#include "tests/engine/ui/ui_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace uitest {

std::string ArtifactDir() {
    // ctest runs from the repository root, whose build/ folder is ignored by git.
    const char* tmp = std::getenv("TMPDIR");
    std::filesystem::path dir =
        std::filesystem::is_directory("build")
            ? std::filesystem::path("build") / "artifacts"
            : std::filesystem::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") / "xiuxian-artifacts";
    std::filesystem::create_directories(dir);
    return dir.string();
}

} // namespace uitest
