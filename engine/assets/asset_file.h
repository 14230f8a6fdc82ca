#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Where a manifest's file entry lives, strictly inside the package folder
// (`root` must already be canonical). Absolute paths, ".." components and
// symbolic links that lead out of the folder are refused with AssetError;
// the message names the path, the caller adds the address.
std::filesystem::path ResolvePackageFile(const std::filesystem::path& root, const std::string& file);

// The whole content of a regular file of at most MaxAssetFileBytes (a
// table, a manifest, a text: far below it); AssetError naming the file and
// the system's reason otherwise.
inline constexpr std::size_t MaxAssetFileBytes = std::size_t{64} << 20;
std::string ReadAssetFile(const std::filesystem::path& file);

} // namespace engine
