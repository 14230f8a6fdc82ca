#include <cstdlib>

#include <gtest/gtest.h>

// Every test runs without a display or a sound device and finds the
// shipped asset package, whoever starts it (ctest, a debugger, by hand).
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("XIUXIAN_ASSETS", XIUXIAN_TEST_ASSETS, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
