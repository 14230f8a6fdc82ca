#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

// A piece of text in one colour; no colour means the text's own colour.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits rich text into runs. `<color=NAME>`, `<color=#RRGGBB>`,
// `<color=#RRGGBBAA>` (the value may be quoted) open a colour that
// `</color>` closes; colours nest. A tag that is not one of these, a colour
// that does not parse and a closing tag with nothing open stay as literal
// text, so a typo shows instead of swallowing words. An unclosed colour runs
// to the end. Adjacent runs of the same colour are merged.
std::vector<TextRun> ParseRichText(std::string_view text);

// UTF-8 to code points; a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// One laid-out line: the code points [begin, end) and its width.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

// Breaks text into lines at '\n' and, when `maxWidth` > 0, wherever the
// next character would not fit: any character may start a line (Chinese has
// no spaces), except that a Latin word is moved whole to the next line when
// the line has a space to break at, and closing punctuation (，。！？ ...)
// never starts a line. A line holds at least one character even if that one
// is wider than `maxWidth`. Spaces where a line wraps are dropped. When a
// paragraph would end with one character alone on its last line, its last
// two lines are balanced instead (the narrowest width that keeps them two).
std::vector<TextLine> BreakLines(std::u32string_view text, float maxWidth,
                                 const std::function<float(char32_t)>& advance);

} // namespace engine
