#include "engine/log.h"
#include "game/state/rigui_data.h"
#include "game/state/saved_state.h"
#include "tests/support/game_fixture.h"

namespace {

class LoggedValuesTest : public testsupport::GameTest {
protected:
    LoggedValuesTest() { SavedState::ResetForTests(); }
    ~LoggedValuesTest() override { SavedState::ResetForTests(); }
};

// A stored text is quoted in the log on one line: it cannot forge entries.
TEST_F(LoggedValuesTest, AStoredTextIsLoggedWithItsControlsEscaped) {
    Store().SetString("lastQuitTime", "2026\n[error] forged\x1b[2J");
    Store().Save();
    SavedState::Load();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, R"(lastQuitTime '2026\n[error] forged\x1b[2J' cannot be read)"));
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find_first_of("\n\x1b"), std::string::npos) << entry.text;
    }
}

} // namespace
