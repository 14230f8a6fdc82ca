#include "engine/assets/asset_file.h"

#include <optional>
#include <system_error>
#include <utility>

#include "engine/assets/asset_error.h"
#include "engine/file_text.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void Refuse(const std::string& file, const std::string& why) {
    throw AssetError("file path '" + file + "' is refused: " + why);
}

// Component-wise, so "/pkg/ab" is not taken to be inside "/pkg/a".
bool IsInside(const fs::path& resolved, const fs::path& root) {
    auto r = root.begin();
    auto p = resolved.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty()) {
            continue; // a trailing separator of the root
        }
        if (p == resolved.end() || *p != *r) {
            return false;
        }
    }
    return p != resolved.end();
}

} // namespace

fs::path ResolvePackageFile(const fs::path& root, const std::string& file) {
    if (file.empty()) {
        Refuse(file, "it is empty");
    }
    const fs::path relative(file);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        Refuse(file, "it is absolute; manifest files are relative to the package folder");
    }
    for (const fs::path& part : relative) {
        if (part == "..") {
            Refuse(file, "it steps out of the package folder with '..'");
        }
    }
    std::error_code error;
    // Resolves every symbolic link on the way that exists.
    fs::path resolved = fs::weakly_canonical(root / relative, error);
    if (error) {
        throw AssetError("file path '" + file + "' cannot be resolved: " + error.message());
    }
    if (!IsInside(resolved, root)) {
        Refuse(file, "it leads out of the package folder through a symbolic link (to '" + resolved.string() + "')");
    }
    // weakly_canonical leaves a dangling link unresolved; where it would
    // point is unknown, so it is not followed.
    if (fs::is_symlink(fs::symlink_status(resolved, error))) {
        Refuse(file, "it is a broken symbolic link");
    }
    return resolved;
}

std::string ReadAssetFile(const fs::path& file) {
    std::error_code error;
    if (fs::is_directory(file, error)) {
        throw AssetError("file '" + file.string() + "' cannot be read: it is a folder");
    }
    std::string problem;
    std::optional<std::string> content = ReadFileText(file, MaxAssetFileBytes, problem);
    if (!content) {
        throw AssetError("file '" + file.string() + "' " + problem);
    }
    return std::move(*content);
}

} // namespace engine
