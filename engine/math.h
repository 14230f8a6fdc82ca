/*
 * Plain value types for positions and colours, plus linear interpolation.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact comparison, with no tolerance for rounding.
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// t is not clamped: Lerp(10, 20, 0.5) is 15 and Lerp(10, 20, 1.5) is 25.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace engine
