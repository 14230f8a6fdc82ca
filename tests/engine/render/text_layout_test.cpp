#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/color_names.h"
#include "engine/render/text_layout.h"

using engine::Color;
using engine::TextLine;
using engine::TextRun;

namespace {

const Color Green{0, 128.0f / 255, 0, 1};
const Color Red{1, 0, 0, 1};
const Color Gold{1, 210.0f / 255, 122.0f / 255, 1};

struct RichCase {
    const char* text;
    std::vector<TextRun> runs;
};

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
    const RichCase cases[] = {
        {"修为:1234567", {{"修为:1234567", std::nullopt}}},
        {"收益<color=green>+25%</color>", {{"收益", std::nullopt}, {"+25%", Green}}},
        {"<color=#FFD27A>灵石</color>x3", {{"灵石", Gold}, {"x3", std::nullopt}}},
        {"<color=#FF000080>半</color>", {{"半", Color{1, 0, 0, 128.0f / 255}}}},
        {"<color=\"red\">引号</color>", {{"引号", Red}}},
        {"<color=red>外<color=green>内</color>外</color>", {{"外", Red}, {"内", Green}, {"外", Red}}},
        // Unclosed: to the end.
        {"a<color=red>b", {{"a", std::nullopt}, {"b", Red}}},
        // Not a colour tag, a colour that does not parse, a stray close: literal text.
        {"<b>粗</b>", {{"<b>粗</b>", std::nullopt}}},
        {"<color=chartreuse>x</color>", {{"<color=chartreuse>x</color>", std::nullopt}}},
        {"a</color>b", {{"a</color>b", std::nullopt}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", std::nullopt}}},
        {"<color=red></color>", {}},
        {"", {}},
    };
    for (const RichCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::ParseRichText(c.text), c.runs);
    }
}

TEST(ColorNameTest, NamesAndHexParseOtherTextDoesNot) {
    EXPECT_EQ(engine::ParseColor("WHITE"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(engine::ParseColor("#000000"), (Color{0, 0, 0, 1}));
    EXPECT_EQ(engine::ParseColor("#00000000"), (Color{0, 0, 0, 0}));
    for (const char* bad : {"", "#12345", "#GG0000", "#1234567", "sparkly", "#"}) {
        EXPECT_FALSE(engine::ParseColor(bad)) << bad;
    }
}

TEST(Utf8Test, DecodesAndEncodesAndReplacesMalformedBytes) {
    EXPECT_EQ(engine::DecodeUtf8("修a"), (std::u32string{U'修', U'a'}));
    EXPECT_EQ(engine::EncodeUtf8(U"渡劫😀"), "渡劫😀");
    EXPECT_EQ(engine::DecodeUtf8("\xE4\xBF"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(engine::DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));
}

// Every character 10 wide: widths in tens are character counts.
std::vector<std::u32string> Wrap(const std::u32string& text, float width) {
    std::vector<std::u32string> out;
    for (const TextLine& line : engine::BreakLines(text, width, [](char32_t) { return 10.0f; })) {
        out.push_back(text.substr(line.begin, line.end - line.begin));
    }
    return out;
}

struct WrapCase {
    std::u32string text;
    float width;
    std::vector<std::u32string> lines;
};

TEST(BreakLinesTest, WrapsByCharacterAtTheWidth) {
    const WrapCase cases[] = {
        {U"炼气期三阶", 0, {U"炼气期三阶"}},
        {U"炼气期三阶", 30, {U"炼气期", U"三阶"}},
        {U"修为不足无法突破", 30, {U"修为不", U"足无法", U"突破"}},
        {U"一\n二三", 100, {U"一", U"二三"}},
        {U"\n", 100, {U"", U""}},
        {U"", 100, {U""}},
        // A character wider than the line still gets a line of its own.
        {U"修为", 5, {U"修", U"为"}},
        // Closing punctuation never starts a line: it takes a character with it.
        {U"修为不足，无法", 40, {U"修为不", U"足，无法"}},
        // A Latin word moves whole when the line has a space; the space is dropped.
        {U"go to heaven", 80, {U"go to", U"heaven"}},
        // A word too long for any line breaks by character.
        {U"abcdefghij", 40, {U"abcd", U"efgh", U"ij"}},
        // One character never stays alone on a paragraph's last line: the
        // last two lines share the text as evenly as they can.
        {U"修为不足无法突破点", 80, {U"修为不足无", U"法突破点"}},
        {U"一二三四五六七八九", 40, {U"一二三四", U"五六七", U"八九"}},
        {U"一二三四五\n六七八", 40, {U"一二三", U"四五", U"六七八"}},
        {U"快速修炼成功，获得点", 90, {U"快速修炼成", U"功，获得点"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(engine::EncodeUtf8(c.text) + " @" + std::to_string(c.width));
        EXPECT_EQ(Wrap(c.text, c.width), c.lines);
    }
}

TEST(BreakLinesTest, LinesCarryTheirWidths) {
    auto lines = engine::BreakLines(U"炼气期三阶", 30, [](char32_t) { return 10.0f; });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].width, 30);
    EXPECT_FLOAT_EQ(lines[1].width, 20);
}

// Over many texts of Chinese, Latin words, spaces, punctuation and breaks
// at many widths: the lines run in order over the whole text, skipping only
// the spaces and breaks between them, each no wider than the width unless
// it holds one character, one paragraph per break.
TEST(BreakLinesTest, LinesCoverTheTextInOrderWithinTheWidth) {
    const std::u32string alphabet = U"修为突破ab ，。\n";
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    auto advance = [](char32_t c) { return c < 0x80 ? 6.0f : 10.0f; };
    for (int round = 0; round < 400; ++round) {
        std::u32string text;
        const std::uint32_t length = next() % 40;
        for (std::uint32_t i = 0; i < length; ++i) {
            text.push_back(alphabet[next() % alphabet.size()]);
        }
        const float width = static_cast<float>(5 + next() % 100);
        SCOPED_TRACE(engine::EncodeUtf8(text) + " @" + std::to_string(width));
        const std::vector<TextLine> lines = engine::BreakLines(text, width, advance);
        ASSERT_FALSE(lines.empty());
        std::size_t at = 0;
        for (std::size_t li = 0; li < lines.size(); ++li) {
            const TextLine& line = lines[li];
            ASSERT_LE(at, line.begin);
            for (std::size_t k = at; k < line.begin; ++k) {
                EXPECT_TRUE(text[k] == U' ' || text[k] == U'\n') << "only spaces and breaks are skipped";
            }
            ASSERT_LE(line.begin, line.end);
            float w = 0;
            for (std::size_t k = line.begin; k < line.end; ++k) {
                EXPECT_NE(text[k], U'\n');
                w += advance(text[k]);
            }
            EXPECT_FLOAT_EQ(line.width, w);
            EXPECT_TRUE(w <= width || line.end - line.begin == 1) << "line " << li << " is too wide";
            at = line.end;
        }
        for (std::size_t k = at; k < text.size(); ++k) {
            EXPECT_TRUE(text[k] == U' ' || text[k] == U'\n');
        }
        EXPECT_EQ(std::count(text.begin(), text.end(), U'\n') + 1,
                  static_cast<std::ptrdiff_t>(
                      std::count_if(lines.begin(), lines.end(),
                                    [&](const TextLine& l) { return l.begin == 0 || text[l.begin - 1] == U'\n'; })))
            << "one paragraph per break";
    }
}

} // namespace
