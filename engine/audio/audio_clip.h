#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

// A sound decoded into memory (WAV or OGG), the asset kind "audio". With
// an audio device open it holds the mixer's samples; when sound is silent it
// holds only its length, which is all the playback state needs.
class AudioClip {
public:
    static constexpr std::string_view Kind = "audio";

    // Throws AssetError naming the file when it is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> Import(const std::filesystem::path& file);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file's stem ("click").
    const std::string& Name() const { return m_name; }
    // Seconds.
    double Length() const { return m_length; }
    // The mixer's samples; null when sound is silent.
    Mix_Chunk* Chunk() const { return m_chunk; }

private:
    AudioClip(std::string name, double length, Mix_Chunk* chunk);

    std::string m_name;
    double m_length;
    Mix_Chunk* m_chunk;
};

} // namespace engine
