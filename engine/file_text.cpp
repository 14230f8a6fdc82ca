/*
 * Loads a whole file into a string under a size limit, and words sizes for the error given when
 * the limit is passed.
 */
#include "engine/file_text.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

std::string SizeText(std::size_t bytes) {
    // A unit is used only when it divides evenly, so nothing is rounded: 1572864 gives "1536 KiB"
    // and 1000 gives "1000 bytes".
    if (bytes >= OneMebibyte && bytes % OneMebibyte == 0) {
        return std::to_string(bytes / OneMebibyte) + " MiB";
    }
    if (bytes >= 1024 && bytes % 1024 == 0) {
        return std::to_string(bytes / 1024) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::size_t limit, std::string& problem) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        problem = "is a folder";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::string content;
    // One byte past the limit tells a file of exactly `limit` bytes from a
    // longer one without asking its size (a pipe or a device has none).
    char chunk[64 * 1024];
    while (content.size() <= limit) {
        const std::size_t want = std::min(sizeof chunk, limit + 1 - content.size());
        in.read(chunk, static_cast<std::streamsize>(want));
        // The last read usually comes up short and sets the fail state, so its bytes are added
        // before the stream is tested.
        content.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (!in) {
            break;
        }
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error.
    if (in.bad()) {
        problem = "cannot be read to its end";
        return std::nullopt;
    }
    if (content.size() > limit) {
        problem = "is larger than " + SizeText(limit);
        return std::nullopt;
    }
    return content;
}

} // namespace engine
