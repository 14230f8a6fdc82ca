/*
 * Maps a mode to its name; the enumerators return inside the switch, so only other values reach
 * the last line.
 */
#include "framework/resource/resource_mode.h"

std::string ResourceModeName(ResourceMode mode) {
    switch (mode) {
    case EditorSimulate:
        return "EditorSimulate";
    case Offline:
        return "Offline";
    case HostPlay:
        return "HostPlay";
    case WebPlay:
        return "WebPlay";
    }
    return "ResourceMode(" + std::to_string(static_cast<std::int32_t>(mode)) + ")";
}
