#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/sdl_handles.h"
#include "engine/render/text_rasterizer.h"

namespace engine {

// Textures of laid-out texts, keyed by the text and everything that shapes
// its raster (size, colour, wrap width, outline, shadow...), but not by its
// alpha or position, so fades and moves reuse the texture. Entries unused
// for a while are dropped.
class TextCache {
public:
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        int padLeft = 0;
        int padTop = 0;
        int blockWidth = 0;
        int blockHeight = 0;
        std::int64_t lastUsed = 0;
    };

    static constexpr std::int64_t KeepFrames = 180;
    static constexpr std::size_t MaxEntries = 2048;

    static std::string Key(std::string_view text, const TextStyle& style);

    // The entry under `key`, marked used in `frame`; null on a miss.
    Entry* Find(const std::string& key, std::int64_t frame);
    Entry& Insert(const std::string& key, Entry entry);
    // Drops what was not used in the last KeepFrames frames (and the oldest
    // half when the cache is over MaxEntries).
    void Sweep(std::int64_t frame);
    void Clear();

    std::size_t Size() const { return m_entries.size(); }
    // Reuses of an entry, one at most per entry and frame.
    std::uint64_t Hits() const { return m_hits; }
    std::uint64_t Misses() const { return m_misses; }

private:
    std::unordered_map<std::string, Entry> m_entries;
    std::uint64_t m_hits = 0;
    std::uint64_t m_misses = 0;
};

} // namespace engine
