// Flags naming files from outside the package: each fails at once with one
// line naming the flag or file, before a window opens, and reads no more
// than it allows.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace {

// What one run of the program leaves behind. The status starts at -1, which matches neither exit
// status these tests expect.
struct Outcome {
    int status = -1;
    std::string err;
};

Outcome RunWith(const testsupport::TempDir& dir, const std::string& flags,
                const std::string& assets = XIUXIAN_ASSETS_DIR) {
    // The order of the redirections matters: 2>&1 first sends stderr to where stdout was going,
    // and only then does stdout go to /dev/null, so the captured text is stderr alone. The flags
    // are pasted in as they are, so a value holding spaces or control characters must bring its
    // own shell quotes.
    const std::string command = std::string(XIUXIAN_EXE) + " --headless --frames 300 --data-dir " +
                                (dir.Path() / "data").string() + " --assets " + assets + " " + flags +
                                " 2>&1 >/dev/null";
    const testsupport::CommandOutcome ran = testsupport::RunCommand(command);
    return {ran.status, ran.output};
}

TEST(HostileFlagsTest, FilesThatLeadOutOrNeverEndAreRefusedWithOneLine) {
    testsupport::TempDir dir;
    const std::string big = (dir.Path() / "big.txt").string();
    // 1 << 20 is 1048576 bytes, so the file holds 1048577, the smallest size over the limit. The
    // unnamed stream closes at the end of the statement, so the file is complete before the first
    // run.
    std::ofstream(big) << std::string((std::size_t{1} << 20) + 1, '\n');
    struct Case {
        std::string flags;
        std::string expected;
    };
    // The second scene path would lead back into scenes, yet it is refused too: stepping out with
    // ".." is enough. /dev/zero has no end to reach, while big.txt is an ordinary file one byte
    // too long, and both must give the same message.
    const Case cases[] = {
        {"--scene ../../etc/passwd", "--scene '../../etc/passwd': file path 'scenes/../../etc/passwd.json' is refused"},
        {"--scene ../scenes/Launch", "--scene '../scenes/Launch': file path 'scenes/../scenes/Launch.json' is refused"},
        {"--script /dev/zero", "script '/dev/zero': is larger than 1 MiB"},
        {"--script " + big, "script '" + big + "': is larger than 1 MiB"},
        {"--sdk-profile /dev/zero", "SDK profile '/dev/zero' is larger than 1 MiB"},
        {"--sdk-profile " + big, "SDK profile '" + big + "' is larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const Outcome outcome = RunWith(dir, c.flags);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find("xiuxian: " + c.expected), std::string::npos) << outcome.err;
        // The first newline must be the last character. Empty output would pass here, as both
        // sides wrap to npos, but the check above already rules it out.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;
    }
}

// A value quoted back in a message cannot forge a line of its own.
TEST(HostileFlagsTest, QuotedValuesAreEscaped) {
    testsupport::TempDir dir;
    struct Case {
        std::string flags;
        std::string escaped;
    };
    // The C++ literals put a real newline and a real escape byte into the command; the expected
    // texts hold a backslash followed by letters instead.
    const Case cases[] = {
        {"--script 'x\n[error] forged'", "x\\n[error] forged"},
        {"--window-size '9\x1b[2J'", "9\\x1b[2J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        const Outcome outcome = RunWith(dir, c.flags);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.err.find(c.escaped), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.err.find("\n[error] forged"), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << outcome.err;
    }
}

// A damaged building table stops the launch with its failure box instead
// of a game whose taps pay nothing.
TEST(HostileFlagsTest, ADamagedTableFailsTheLaunch) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The first text is valid JSON of the wrong shape. The second is a well-formed row, but its ID
    // is 1, so the lookup of ID 0 fails.
    const Case cases[] = {
        {"3", "table 'tbbuild': the text is a JSON number, not a list of rows"},
        {R"([{"ID":1,"Name":"丹炉","GetXiuwei":1,"NeedBase":10,"Logo":"logo_build0","NeedRealm":0}])",
         "table 'tbbuild' has no row with ID 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case needs its own directory, because a recursive copy without an overwrite option
        // fails on files that already exist.
        testsupport::TempDir dir;
        const std::filesystem::path assets = dir.Path() / "assets";
        std::filesystem::copy(XIUXIAN_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        std::ofstream(assets / "data" / "tbbuild.json", std::ios::trunc) << c.text;
        const Outcome outcome = RunWith(dir, "", assets.string());
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find("启动失败"), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find(c.expected), std::string::npos) << outcome.err;
    }
}

} // namespace
