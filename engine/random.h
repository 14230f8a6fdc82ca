#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's process-wide random source. Seedable so tests and the
// headless mode (--seed) can replay a run; used on the main thread only.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An int in [min, max): the upper end is excluded; min when max <= min.
    static int Range(int min, int max);

private:
    static std::mt19937& Engine();
};

} // namespace engine
