/*
 * Prepares text for drawing without touching fonts: it splits colour tags into runs, converts
 * between UTF-8 and code points, and breaks code points into lines. Glyph widths come in through a
 * callback, so the breaking works with whatever measure the caller has. Line positions are indices
 * into the whole decoded text, which lets a caller keep per-character data beside it.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

#include "engine/render/color_names.h"

namespace engine {
namespace {

// Empty pieces are dropped and a piece in the last run's colour joins it, so callers may append
// freely around tags.
void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
    } else {
        runs.push_back({std::string(text), color});
    }
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Characters that hold a word together. Digits, apostrophe and hyphen count, so "don't" moves to
// the next line whole; the last range covers accented Latin letters.
bool IsLatinWordChar(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'\'' ||
           c == U'-' || (c >= 0xC0 && c <= 0x24F);
}

bool IsClosingPunctuation(char32_t c) {
    static constexpr std::u32string_view closing = U"，。！？、；：）」』】》〉…,.!?;:)]}%";
    return closing.find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c) {
    // 0x3000 is the full-width space of Chinese and Japanese text.
    return c == U' ' || c == U'\t' || c == 0x3000;
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    // Open colours, innermost last; a closing tag returns to the one below.
    std::vector<Color> stack;
    auto current = [&stack]() -> std::optional<Color> {
        return stack.empty() ? std::nullopt : std::optional<Color>(stack.back());
    };
    // Everything from here to i is text not yet put in a run. "a<color=#FF0000>b</color>c" flushes
    // "a" at the first tag, "b" in red at the second, and "c" after the loop.
    std::size_t literalStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::size_t close = text.find('>', i);
        // Without a further '>' no later tag can be complete either, so the rest is literal.
        if (close == std::string_view::npos) {
            break;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool consumed = false;
        if (tag.rfind("color=", 0) == 0) {
            if (auto color = ParseColor(Unquote(tag.substr(6)))) {
                // The text before the tag must be flushed before the stack changes, or it would
                // take the new colour.
                Append(runs, text.substr(literalStart, i - literalStart), current());
                stack.push_back(*color);
                consumed = true;
            }
        } else if (tag == "/color" && !stack.empty()) {
            Append(runs, text.substr(literalStart, i - literalStart), current());
            stack.pop_back();
            consumed = true;
        }
        if (consumed) {
            i = close + 1;
            literalStart = i;
        } else {
            // Only the '<' is stepped over and literalStart stays, so the unknown tag remains in
            // the text and a real tag inside it is still found, as in "<<color=#FF0000>".
            ++i;
        }
    }
    Append(runs, text.substr(literalStart), current());
    return runs;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // impossible lead.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            // One bad byte is replaced and decoding resumes at the next, so a three-byte character
            // cut after two bytes gives two U+FFFD.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead. E4 BD A0 starts with 4, becomes 0x13D with the
        // second byte and 0x4F60 with the third.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // A value written in more bytes than it needs is malformed, such as C0 80 for zero.
        const bool overlong =
            (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
        if (!valid || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    // Chinese characters take three bytes each.
    out.reserve(text.size() * 3);
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

// Greedy breaking of the paragraph that starts at `begin` and runs to the
// end of `text` (no '\n' inside), appended to `lines`.
void BreakParagraph(std::u32string_view text, std::size_t begin, float maxWidth,
                    const std::function<float(char32_t)>& advance, std::vector<TextLine>& lines) {
    // Adds advances afresh over a range, since a moved break changes which characters a line
    // holds.
    auto widthOf = [&](std::size_t from, std::size_t to) {
        float w = 0;
        for (std::size_t k = from; k < to; ++k) {
            w += advance(text[k]);
        }
        return w;
    };
    TextLine line{begin, begin, 0};
    std::size_t i = begin;
    while (i < text.size()) {
        const char32_t c = text[i];
        const float w = advance(c);
        // The last test accepts a line's first character whatever its width; without it a
        // character wider than maxWidth would never be placed and the loop would not end.
        if (maxWidth <= 0 || line.width + w <= maxWidth || i == line.begin) {
            line.width += w;
            ++i;
            continue;
        }
        // The character at i does not fit: choose where the line ends.
        std::size_t breakAt = i;
        if (IsSpace(c)) {
            // The space itself is dropped below.
        } else if (IsLatinWordChar(c) && IsLatinWordChar(text[i - 1])) {
            // Walks back to the start of the word. With advances of 10 and a width of 50, "ab
            // cdef" overflows at 'e': the break goes before 'c', the line becomes "ab" with width
            // 20, and "cd" carries over. A word that fills its line from the start is cut at i
            // instead.
            std::size_t k = i;
            while (k > line.begin && !IsSpace(text[k - 1])) {
                --k;
            }
            if (k > line.begin) {
                breakAt = k;
            }
        } else if (IsClosingPunctuation(c) && i - line.begin >= 2) {
            // Takes the character before the mark down with it; the line needs two characters so
            // that one remains.
            breakAt = i - 1;
        }
        std::size_t lineEnd = breakAt;
        // Trailing spaces leave the line, but it keeps at least one character.
        while (lineEnd > line.begin + 1 && IsSpace(text[lineEnd - 1])) {
            --lineEnd;
        }
        line.width = widthOf(line.begin, lineEnd);
        line.end = lineEnd;
        lines.push_back(line);
        std::size_t next = breakAt;
        while (next < text.size() && IsSpace(text[next])) {
            ++next;
        }
        // Characters between next and i were already scanned and now belong to the new line, so
        // their width is counted here. When spaces were skipped, next is at or past i and the
        // width is 0.
        line = TextLine{next, next, widthOf(next, i)};
        i = std::max(i, next);
    }
    line.end = text.size();
    lines.push_back(line);
}

// One visible character alone on a paragraph's last line.
bool IsOrphan(std::u32string_view text, const TextLine& line) {
    std::size_t visible = 0;
    for (std::size_t k = line.begin; k < line.end; ++k) {
        visible += IsSpace(text[k]) ? 0 : 1;
    }
    return visible == 1;
}

} // namespace

std::vector<TextLine> BreakLines(std::u32string_view text, float maxWidth,
                                 const std::function<float(char32_t)>& advance) {
    std::vector<TextLine> lines;
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = std::min(text.find(U'\n', begin), text.size());
        // Cut only at the end, so that indices stay relative to the whole text.
        const std::u32string_view paragraph = text.substr(0, newline);
        const std::size_t first = lines.size();
        BreakParagraph(paragraph, begin, maxWidth, advance, lines);
        // Two lines or more mean the paragraph wrapped, so maxWidth is above 0 here.
        if (lines.size() - first >= 2 && IsOrphan(text, lines.back())) {
            // A character left alone on the last line looks like a mistake:
            // the last two lines share their text as evenly as the width
            // allows, with the narrowest width that still gives two lines.
            const std::size_t tailBegin = lines[lines.size() - 2].begin;
            float low = 0;
            float high = maxWidth;
            // Bisection: high is a width known to give at most two lines. Six characters of 10 at
            // width 50 break as 5 and 1; high closes in on 30 and gives 3 and 3.
            for (int step = 0; step < 24; ++step) {
                const float mid = (low + high) / 2;
                std::vector<TextLine> trial;
                BreakParagraph(paragraph, tailBegin, mid, advance, trial);
                (trial.size() <= 2 ? high : low) = mid;
            }
            std::vector<TextLine> balanced;
            BreakParagraph(paragraph, tailBegin, high, advance, balanced);
            // Three characters at width 20 still end in a lone one, so the first breaking is kept.
            if (balanced.size() == 2 && !IsOrphan(text, balanced.back())) {
                lines.resize(lines.size() - 2);
                lines.insert(lines.end(), balanced.begin(), balanced.end());
            }
        }
        if (newline == text.size()) {
            break;
        }
        // A '\n' at the very end leads to one more, empty line; empty text gives one empty line.
        begin = newline + 1;
    }
    return lines;
}

} // namespace engine
