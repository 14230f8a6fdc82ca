#pragma once

#include <cstdint>
#include <string_view>

namespace TamsuFramework::Runtime::Component {

// The kind of a sound, and so the mixer group it plays through.
enum class AudioGroupType : std::int32_t {
    BGM = 0,
    EFFECT = 1,
    UIEFFECT = 2,
};

// "BGM", "EFFECT" or "UIEFFECT": the names the mixer's parameters are built from.
std::string_view AudioGroupTypeName(AudioGroupType type);

} // namespace TamsuFramework::Runtime::Component
