/*
 * Builds the PNG path of a frame and writes surfaces to disk.
 */
#include "engine/render/screenshot_plan.h"

#include <cstdio>
#include <system_error>

#include <SDL_image.h>

#include "engine/log.h"

namespace engine {

std::filesystem::path ScreenshotPlan::PathFor(std::int64_t frame) const {
    char name[32];
    // Leading zeros keep names in frame order when sorted as text. The longest 64-bit number needs
    // 31 bytes with its terminator, so 32 are enough.
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
    return m_folder / name;
}

bool SavePng(SDL_Surface& surface, const std::filesystem::path& file) {
    std::error_code ec;
    // A bare file name has no parent, and there is nothing to create.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            EngineLog::Error("screenshot folder '" + file.parent_path().string() + "' cannot be made: " + ec.message());
            return false;
        }
    }
    if (IMG_SavePNG(&surface, file.string().c_str()) != 0) {
        EngineLog::Error("screenshot '" + file.string() + "' cannot be written: " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
