#include <gtest/gtest.h>

#include "game/flow/game_entry_operations.h"

namespace {

// The game installs GameEntry's operations at start-up; so does every run of
// the game's tests, whichever fixture a case uses.
class GameStartUp : public ::testing::Environment {
public:
    void SetUp() override { InstallGameEntryOperations(); }
};

[[maybe_unused]] const ::testing::Environment* const g_startUp = ::testing::AddGlobalTestEnvironment(new GameStartUp);

} // namespace
