/*
 * Small float types for positions, colours and object placements, with the arithmetic that
 * combines them. Equality is exact, component by component, with no tolerance, so a tiny rounding
 * difference counts as a change. Affine carries points from an object's space outwards through
 * apply(), chains placements through then() and goes back through inverse().
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec2 xy() const { return {x, y}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

// t is not clamped: outside 0 to 1 the result runs past the ends.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}
// Moves `from` towards `to` by at most `maxStep`, never past it.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = d.length();
    // Returning the target itself makes the arrival exact, free of rounding: from 0 to 10 by 4
    // gives 4, 8, then 10. A zero length must not reach the division below.
    if (len <= maxStep || len == 0.0f) return to;
    return from + d * (maxStep / len);
}

// A 3×3 linear map plus translation: the world placement of an object.
struct Affine {
    // Starts as the identity; each column is where one axis goes, so m[0], m[3], m[6] is the image
    // of x.
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // row-major
    Vec3 t;

    Vec3 applyLinear(Vec3 v) const {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
    }
    Vec3 apply(Vec3 v) const { return applyLinear(v) + t; }
    Affine then(const Affine& child) const;  // this ∘ child
    Affine inverse() const;
};

}  // namespace engine
