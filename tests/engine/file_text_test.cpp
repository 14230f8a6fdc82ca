/*
 * Reads a table of files through ReadFileText with a limit of 1024 bytes and checks the size or
 * the exact problem text for each, then checks how sizes are worded.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(FileTextTest, ReadsUpToTheLimitAndNamesEveryFailure) {
    testsupport::TempDir dir;
    std::ofstream(dir.Path() / "exact") << std::string(1024, 'a');
    std::ofstream(dir.Path() / "over") << std::string(1025, 'a');
    std::ofstream(dir.Path() / "empty");
    struct Case {
        std::filesystem::path file;
        std::size_t expectedSize;
        const char* problem;
    };
    // The limit is inclusive: 1024 bytes pass and 1025 fail. The endless /dev/zero shows that
    // reading itself has to stop at the limit.
    const Case cases[] = {
        {dir.Path() / "exact", 1024, ""},
        {dir.Path() / "empty", 0, ""},
        {dir.Path() / "over", 0, "is larger than 1 KiB"},
        {"/dev/zero", 0, "is larger than 1 KiB"},
        {dir.Path(), 0, "is a folder"},
        {dir.Path() / "missing", 0, "cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::string problem;
        const std::optional<std::string> text = engine::ReadFileText(c.file, 1024, problem);
        EXPECT_EQ(problem, c.problem);
        // An empty file is a success with an empty text, which only has_value tells apart from a
        // failure.
        EXPECT_EQ(text.has_value(), problem.empty());
        EXPECT_EQ(text.value_or("").size(), c.expectedSize);
    }
    EXPECT_EQ(engine::SizeText(engine::OneMebibyte), "1 MiB");
    EXPECT_EQ(engine::SizeText(1000), "1000 bytes");
}

} // namespace
