#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

inline constexpr std::size_t OneMebibyte = std::size_t{1} << 20;

// The whole content of a file named from outside (a flag, a manifest),
// read to at most `limit` bytes, so that a device that never ends
// (/dev/zero) or a huge file fails at once instead of filling memory.
// Null on failure, with `problem` set to a short reason without the file's
// name ("cannot be read: No such file or directory", "is a folder",
// "is larger than 1 MiB"), for the caller to put after its own subject.
std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::size_t limit, std::string& problem);

// "1 MiB", "64 KiB", "12 bytes": a limit as a person reads it.
std::string SizeText(std::size_t bytes);

} // namespace engine
