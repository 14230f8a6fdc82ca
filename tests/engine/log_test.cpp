/*
 * Checks that control characters are escaped in text, both by EscapeControls directly and in the
 * entry that a logged warning leaves.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

TEST(LogTest, ControlCharactersAreEscapedAndOtherTextIsKept) {
    struct Case {
        std::string text;
        std::string logged;
    };
    // The length 7 keeps the text behind the zero byte. C2 85 is the two-byte form of a control
    // character and is escaped as one, while C2 A9 and a lone C2 stay.
    const Case cases[] = {
        {"plain {braces} 修为", "plain {braces} 修为"},
        {"a\nb\r\tc", "a\\nb\\r\\tc"},
        {"x\n[error] forged line", "x\\n[error] forged line"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"next\xc2\x85line", "next\\u0085line"},
        {"\xc2\xa9 kept", "\xc2\xa9 kept"},
        {"cut at the end \xc2", "cut at the end \xc2"},
    };
    engine::LogCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_EQ(engine::EscapeControls(c.text), c.logged);
        // Without this the count below would grow with each case.
        capture.Clear();
        engine::EngineLog::Warning(c.text);
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].text, c.logged);
    }
}

} // namespace
