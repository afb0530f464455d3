/*
 * Plain value types for points, colours and boxes. A Vec2 turns into a Vec3 implicitly with z 0,
 * and xy() goes back by dropping z. Equality is exact, with no tolerance for rounding.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Vec3(Vec2 v) : x(v.x), y(v.y) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    bool operator==(const Vec3&) const = default;
    Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// t is not clamped: lerp(0, 10, 1.5) gives 15.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    // Maps 0..255 to 0..1, so 51 becomes 0.2.
    static Color rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

// Axis-aligned box in world units; min is the lower left.
struct Rect {
    // Nothing sorts the corners. With min above max, size() turns negative and contains() is false
    // for every point.
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so a point on the border between two touching boxes lies in both.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    static Rect fromCenter(Vec2 c, Vec2 size) { return {c - size * 0.5f, c + size * 0.5f}; }
};

} // namespace eng
