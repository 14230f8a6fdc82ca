#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include <SDL.h>

namespace engine {

// Which frames to save as PNG and where: "<dir>/frame_000120.png" for frame
// 120 (frames count from 1, as Time::FrameCount does). Without a folder
// nothing is saved.
class ScreenshotPlan {
public:
    ScreenshotPlan() = default;
    ScreenshotPlan(std::filesystem::path folder, std::set<std::int64_t> frames)
        : m_folder(std::move(folder)), m_frames(std::move(frames)) {}

    bool Wants(std::int64_t frame) const { return !m_folder.empty() && m_frames.count(frame) != 0; }
    bool Empty() const { return m_folder.empty() || m_frames.empty(); }
    std::filesystem::path PathFor(std::int64_t frame) const;
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    std::set<std::int64_t> m_frames;
};

// Writes a surface as PNG, creating the folder; false with the error logged
// (naming the file and SDL_image's reason) on failure.
bool SavePng(SDL_Surface& surface, const std::filesystem::path& file);

} // namespace engine
