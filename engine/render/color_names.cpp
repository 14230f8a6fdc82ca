/*
 * Parses a colour text into a packed 32-bit number, red in the top byte and alpha in the lowest,
 * then unpacks it into floats. A leading '#' selects the hex reader; other text is lowercased and
 * looked up in a fixed table.
 */
#include "engine/render/color_names.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {
namespace {

// For 0xFFA500FF this gives red 1, green 165 / 255 = 0.647, blue 0 and alpha 1.
Color FromRgba(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
}

// Names must be lowercase, since only the input is folded before the comparison.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 24> NamedColors{{
    {"aqua", 0x00FFFFFF},    {"black", 0x000000FF},    {"blue", 0x0000FFFF},      {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},    {"darkblue", 0x0000A0FF}, {"fuchsia", 0xFF00FFFF},   {"green", 0x008000FF},
    {"grey", 0x808080FF},    {"gray", 0x808080FF},     {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"magenta", 0xFF00FFFF}, {"maroon", 0x800000FF},   {"navy", 0x000080FF},      {"olive", 0x808000FF},
    {"orange", 0xFFA500FF},  {"purple", 0x800080FF},   {"red", 0xFF0000FF},       {"silver", 0xC0C0C0FF},
    {"teal", 0x008080FF},    {"white", 0xFFFFFFFF},    {"yellow", 0xFFFF00FF},    {"gold", 0xFFD700FF},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        std::string_view hex = text.substr(1);
        // At most eight digits of four bits each, so the value below cannot overflow 32 bits.
        if (hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (char c : hex) {
            int digit = HexDigit(c);
            if (digit < 0) {
                return std::nullopt;
            }
            value = (value << 4) | static_cast<std::uint32_t>(digit);
        }
        if (hex.size() == 6) {
            // Without an alpha pair the colour is opaque: FF8000 becomes 0xFF8000FF.
            value = (value << 8) | 0xFF;
        }
        return FromRgba(value);
    }
    std::string lower(text);
    for (char& c : lower) {
        // The cast to unsigned char matters because tolower is undefined for negative values other
        // than EOF, which a plain char can hold for non-ASCII bytes.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& [name, rgba] : NamedColors) {
        if (name == lower) {
            return FromRgba(rgba);
        }
    }
    return std::nullopt;
}

} // namespace engine
