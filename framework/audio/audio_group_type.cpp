/*
 * Maps each sound kind to a string literal, so the returned view stays valid; a value outside the
 * enum gives "UNKNOWN".
 */
#include "framework/audio/audio_group_type.h"

namespace TamsuFramework::Runtime::Component {

std::string_view AudioGroupTypeName(AudioGroupType type) {
    switch (type) {
    case AudioGroupType::BGM:
        return "BGM";
    case AudioGroupType::EFFECT:
        return "EFFECT";
    case AudioGroupType::UIEFFECT:
        return "UIEFFECT";
    }
    return "UNKNOWN";
}

} // namespace TamsuFramework::Runtime::Component
