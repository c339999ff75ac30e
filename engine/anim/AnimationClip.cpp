/*
 * Finds the two keys around a time and blends value and colour between them, relying on keys in
 * time order.
 */
#include "engine/anim/AnimationClip.h"

namespace engine {

AnimationKey AnimationTrack::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& b = keys[i];
        // When keys share a time, the first of them is the value at exactly that time.
        if (t > b.time) continue;
        const AnimationKey& a = keys[i - 1];
        float span = b.time - a.time;
        float u = span > 0 ? (t - a.time) / span : 1.0f;
        return {t, Vector3::Lerp(a.value, b.value, u), Color::Lerp(a.color, b.color, u)};
    }
    return keys.back();
}

}  // namespace engine
