/*
 * Turns a WAV or OGG file into an AudioClip in one of three forms: a length alone when output is
 * silent, a music stream for a long OGG, decoded samples otherwise. Import checks the file, picks
 * the form and works out the length by a method that suits it. Problems with the file leave
 * through Fail as an AssetError naming it, and the clip frees its mixer object when destroyed.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/assets/asset_error.h"
#include "engine/audio/audio_device.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& problem) {
    throw AssetError("audio clip '" + file.string() + "': " + problem);
}

// Keeps the dot and lower-cases the rest, so "Click.WAV" gives ".wav".
std::string Extension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::uint64_t ReadLittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    // Starts at the highest byte and shifts down to the lowest: the bytes 44 AC 00 00 give 0xAC44,
    // which is 44100.
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// Without a mixer nothing decodes, so the length of an OGG Vorbis file comes
// from its container: the sample rate in the identification header and the
// granule position (samples so far) of the last page.
double OggLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t header = data.find("\x01vorbis");
    // The sample rate starts 12 bytes after the match: 7 bytes of packet type and "vorbis", 4 of
    // version and 1 of channel count. Its own 4 bytes make the 16 that must fit.
    if (data.substr(0, 4) != "OggS" || header == std::string_view::npos || header + 16 > bytes.size()) {
        Fail(file, "not an OGG Vorbis file");
    }
    const auto rate = ReadLittleEndian(bytes, header + 12, 4);
    // The granule position fills bytes 6 to 13 of a page header, hence the check for 14 bytes. A
    // last position of 441000 at 44100 Hz gives 10 seconds.
    const std::size_t lastPage = data.rfind("OggS");
    if (rate == 0 || lastPage + 14 > bytes.size()) {
        Fail(file, "OGG Vorbis headers are damaged");
    }
    const auto samples = ReadLittleEndian(bytes, lastPage + 6, 8);
    return static_cast<double>(samples) / static_cast<double>(rate);
}

double WavLength(const std::filesystem::path& file) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length) == nullptr) {
        Fail(file, std::string("cannot read WAV: ") + SDL_GetError());
    }
    // Only the byte count and the format are needed, so the samples are released before any check
    // that can throw.
    SDL_FreeWAV(buffer);
    // A frame holds one sample per channel: 16-bit stereo takes 2 * 2 = 4 bytes, so 176400 bytes
    // at 44100 Hz last one second.
    const int frameBytes = spec.channels * static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (spec.freq <= 0 || frameBytes <= 0) {
        Fail(file, "WAV format is damaged");
    }
    return static_cast<double>(length) / (static_cast<double>(spec.freq) * frameBytes);
}

} // namespace

AudioClip::AudioClip(std::string name, double length, Mix_Chunk* chunk, Mix_Music* music)
    : m_name(std::move(name)), m_length(length), m_chunk(chunk), m_music(music) {}

AudioClip::~AudioClip() {
    if (m_chunk != nullptr) {
        Mix_FreeChunk(m_chunk); // halts any channel still playing it
    }
    if (m_music != nullptr) {
        Mix_FreeMusic(m_music); // halts it if it is playing
    }
}

std::shared_ptr<AudioClip> AudioClip::Import(const std::filesystem::path& file) {
    std::error_code error;
    // With the error_code overload a file system error does not throw its own exception; it is
    // reported as a missing file.
    if (!std::filesystem::is_regular_file(file, error)) {
        Fail(file, "no such file");
    }
    const std::string extension = Extension(file);
    if (extension != ".wav" && extension != ".ogg") {
        Fail(file, "unsupported format '" + extension + "' (WAV or OGG expected)");
    }
    const std::string name = file.stem().string();

    // The device comes before any Mix_Load call, because the mixer converts samples to the format
    // of the open device.
    if (AudioDevice::Ensure() == AudioOutput::Silent) {
        const double length = extension == ".ogg" ? OggLength(file) : WavLength(file);
        // make_shared cannot reach the private constructor, hence the plain new.
        return std::shared_ptr<AudioClip>(new AudioClip(name, length, nullptr));
    }
    if (extension == ".ogg") {
        // Read from the container first, so a long OGG is not decoded just to measure it. One of
        // exactly 8 seconds is streamed; a shorter one goes on to Mix_LoadWAV, as does a WAV of
        // any length.
        const double length = OggLength(file);
        if (length >= StreamedFromSeconds) {
            Mix_Music* music = Mix_LoadMUS(file.string().c_str());
            if (music == nullptr) {
                Fail(file, std::string("cannot open for streaming: ") + Mix_GetError());
            }
            return std::shared_ptr<AudioClip>(new AudioClip(name, length, nullptr, music));
        }
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) {
        Fail(file, std::string("cannot decode: ") + Mix_GetError());
    }
    const AudioDevice::Format format = AudioDevice::OutputFormat();
    const double bytesPerSecond = static_cast<double>(format.frequency) * format.FrameBytes();
    // alen counts bytes after conversion, so the device's format applies and not the file's: 88200
    // bytes at 44100 Hz with 4-byte frames are 0.5 seconds. A zero rate gives length 0 instead of
    // a division by zero.
    const double length = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
    return std::shared_ptr<AudioClip>(new AudioClip(name, length, chunk));
}

} // namespace engine
