#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// A sound (WAV or OGG), the asset kind "audio". With an audio device open a
// short one holds the mixer's decoded samples, while a long OGG (music) is
// streamed from its file as it plays (decoded whole, a few minutes of music
// would take megabytes); when sound is silent it holds only its length,
// which is all the playback state needs.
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
    // An OGG at least this long is streamed.
    static constexpr double StreamedFromSeconds = 8.0;

    // The mixer's samples; null when sound is silent or the clip is streamed.
    Mix_Chunk* Chunk() const { return m_chunk; }
    // The mixer's stream of a long OGG; null otherwise.
    Mix_Music* Music() const { return m_music; }

private:
    AudioClip(std::string name, double length, Mix_Chunk* chunk, Mix_Music* music = nullptr);

    std::string m_name;
    double m_length;
    Mix_Chunk* m_chunk;
    Mix_Music* m_music;
};

} // namespace engine
