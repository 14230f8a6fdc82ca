/*
 * Gives each test a temporary folder of its own and fills it with sound files. Wav builds a silent
 * file in memory byte by byte and hands it to Write, which also takes arbitrary text for files
 * that are meant to be broken. The folder lives as long as the object, so a test keeps the object
 * while it needs the paths.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "tests/support/shipped_package.h"

namespace testsupport {

// A folder of sound files made for one test, removed with it.
class TempSounds {
public:
    TempSounds() {
        // The process id separates test processes running side by side, and the counter separates
        // objects within one process.
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("xx_audio_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
    }
    ~TempSounds() {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TempSounds(const TempSounds&) = delete;
    TempSounds& operator=(const TempSounds&) = delete;

    // A mono 16-bit PCM WAV of silence lasting exactly `seconds`.
    std::filesystem::path Wav(const std::string& name, double seconds, int rate = 22050) const {
        // A fraction of a frame is cut off. For 0.5 s at 22050 this is 11025 frames and, at 2
        // bytes each, 22050 data bytes.
        const auto frames = static_cast<std::uint32_t>(seconds * rate);
        const std::uint32_t dataBytes = frames * 2;
        std::string bytes = "RIFF";
        // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
        // data.
        Put(bytes, 36 + dataBytes, 4);
        bytes += "WAVEfmt ";
        Put(bytes, 16, 4);
        Put(bytes, 1, 2); // PCM
        Put(bytes, 1, 2); // mono
        Put(bytes, static_cast<std::uint32_t>(rate), 4);
        // Bytes per second, then bytes per frame and bits per sample; all three must change if the
        // format does.
        Put(bytes, static_cast<std::uint32_t>(rate) * 2, 4);
        Put(bytes, 2, 2);
        Put(bytes, 16, 2);
        bytes += "data";
        Put(bytes, dataBytes, 4);
        bytes.append(dataBytes, '\0');
        return Write(name, bytes);
    }
    std::filesystem::path Write(const std::string& name, const std::string& content) const {
        std::filesystem::path path = folder / name;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::filesystem::path folder;

private:
    // Appends the lowest `count` bytes, least significant first, as WAV requires: 22050 is 0x5622
    // and becomes 22 56 00 00 in four bytes.
    static void Put(std::string& bytes, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    }
};

} // namespace testsupport
