#pragma once
// Easing curves: a fraction of time u in [0, 1] mapped to a fraction of the way, 0 at 0 and 1 at 1.
// Outside [0, 1] each curve holds its end, so a caller that overshoots its duration lands exactly.

namespace engine::ease {

/// Clamps u to [0, 1].
constexpr float Clamp01(float u) {
    return u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
}

/// The way at constant speed.
constexpr float Linear(float u) {
    return Clamp01(u);
}

/// Starts at rest and speeds up evenly (constant acceleration); ends at twice the average speed.
constexpr float InQuad(float u) {
    u = Clamp01(u);
    return u * u;
}

/// Starts at three times the average speed and slows to rest, with a long crawl at the end.
constexpr float OutCubic(float u) {
    u = Clamp01(u);
    const float v = 1.0f - u;
    return 1.0f - v * v * v;
}

/// At rest at both ends, fastest in the middle.
constexpr float InOutCubic(float u) {
    u = Clamp01(u);
    if (u < 0.5f) return 4.0f * u * u * u;
    const float v = 2.0f - 2.0f * u;
    return 1.0f - v * v * v / 2.0f;
}

}  // namespace engine::ease
