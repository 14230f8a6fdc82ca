/*
 * Draws floats and ints from one Mersenne Twister, created on first use with a random_device seed
 * until Seed restarts it.
 */
#include "engine/random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void Random::Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

float Random::Range(float min, float max) {
    // Negated so that a NaN bound also returns min.
    if (!(max > min)) {
        return min;
    }
    // uniform_real_distribution excludes its upper end; nextafter brings it in.
    std::uniform_real_distribution<float> dist(min, std::nextafter(max, INFINITY));
    float value = dist(Engine());
    return value > max ? max : value;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // This distribution includes both ends: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Engine());
}

} // namespace engine
