#pragma once
// Small deterministic hashes for the looks: star fields, particle directions and per-kind colours
// come from these, so a frame always draws the same way and nothing is stored per particle.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/Vector.h"

namespace art {

/// A well-mixed 32-bit hash of `x`.
inline std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
/// A value in [0, 1) from `x` and a stream `k`.
inline float Hash01(std::uint32_t x, std::uint32_t k = 0) {
    return float(Hash(x * 0x9E3779B9U + k) >> 8) / 16777216.0f;
}
/// A hash of a name (FNV-1a).
inline std::uint32_t HashName(std::string_view s) {
    std::uint32_t h = 2166136261U;
    for (char c : s) h = (h ^ std::uint8_t(c)) * 16777619U;
    return h;
}
/// A colour from hue (0..1), saturation and value.
inline engine::Color Hsv(float h, float s, float v, float a = 1) {
    h = h - std::floor(h);
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (int(i) % 6) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}
/// The part of a name after its last '.', or "" ("chicken.red" → "red").
inline std::string_view Variant(std::string_view name) {
    auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}
/// True when `name` is `family` or starts with `family` followed by '.'.
inline bool InFamily(std::string_view name, std::string_view family) {
    return name == family ||
           (name.size() > family.size() && name.starts_with(family) && name[family.size()] == '.');
}
/// Smooth 0..1 ramp of `x` between `a` and `b`.
inline float Smooth(float a, float b, float x) {
    float t = (x - a) / (b - a);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

}  // namespace art
