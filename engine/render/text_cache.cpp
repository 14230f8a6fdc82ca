/*
 * Keeps text textures between frames under a key made of style and text. Callers look up with
 * Find, fill a miss with Insert and call Sweep to shed old entries; lastUsed drives both the hit
 * count and the sweep.
 */
#include "engine/render/text_cache.h"

#include <algorithm>
#include <vector>

namespace engine {

std::string TextCache::Key(std::string_view text, const TextStyle& style) {
    std::string key = StyleKey(style);
    // StyleKey writes no such character, so the first one marks where the text begins.
    key += '\x1f';
    key.append(text);
    return key;
}

TextCache::Entry* TextCache::Find(const std::string& key, std::int64_t frame) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        ++m_misses;
        return nullptr;
    }
    // A frame is measured before it is drawn: one use per frame counts.
    if (it->second.lastUsed != frame) {
        ++m_hits;
    }
    it->second.lastUsed = frame;
    return &it->second;
}

// Stores lastUsed as the caller set it.
TextCache::Entry& TextCache::Insert(const std::string& key, Entry entry) {
    return m_entries.insert_or_assign(key, std::move(entry)).first->second;
}

void TextCache::Sweep(std::int64_t frame) {
    std::erase_if(m_entries, [frame](const auto& item) { return frame - item.second.lastUsed > KeepFrames; });
    if (m_entries.size() <= MaxEntries) {
        return;
    }
    std::vector<std::int64_t> ages;
    ages.reserve(m_entries.size());
    for (const auto& item : m_entries) {
        ages.push_back(item.second.lastUsed);
    }
    // The median age: uses at frames 1, 2, 3, 4 give cutoff 3 and drop 1 and 2; entries equal to
    // the cutoff stay.
    auto middle = ages.begin() + static_cast<std::ptrdiff_t>(ages.size() / 2);
    std::nth_element(ages.begin(), middle, ages.end());
    const std::int64_t cutoff = *middle;
    std::erase_if(m_entries, [cutoff](const auto& item) { return item.second.lastUsed < cutoff; });
}

void TextCache::Clear() {
    m_entries.clear();
}

} // namespace engine
