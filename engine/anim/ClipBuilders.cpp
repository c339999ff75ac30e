/*
 * Builds the keyframe tracks and clips that an Animator plays. Each key builder fills either the
 * value or the colour and leaves the other at its default, so its keys belong on a track whose
 * target reads that half. The shape builders pass such keys through Track, and MakeClip bundles
 * finished tracks into a shared, read-only clip. Key times are neither sorted nor checked, so the
 * arguments must yield ascending times.
 */
#include "engine/anim/ClipBuilders.h"

#include <memory>
#include <utility>

namespace engine::clips {

AnimationKey TintKey(float time, Color color) {
    return {time, {}, color};
}

AnimationKey ScaleKey(float time, float scale) {
    return {time, {scale, scale, 1.0f}, {}};
}

AnimationKey OffsetKey(float time, Vector3 offset) {
    return {time, offset, {}};
}

// 1 and 0 fall on either side of the 0.5 threshold that Animator::Apply tests.
AnimationKey VisibleKey(float time, bool shown) {
    return {time, {shown ? 1.0f : 0.0f, 0.0f, 0.0f}, {}};
}

AnimationTrack Track(AnimTarget target, std::vector<AnimationKey> keys, std::string child) {
    AnimationTrack t;
    t.child = std::move(child);
    t.target = target;
    t.keys = std::move(keys);
    return t;
}

ClipPtr MakeClip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    return clip;
}

AnimationTrack Grow(float from, float to, float length) {
    return Track(AnimTarget::LocalScale, {ScaleKey(0.0f, from), ScaleKey(length, to)});
}

// First and last keys match, so a looping clip wraps without a jump.
AnimationTrack Pulse(std::string child, float length, float from, float to) {
    return Track(AnimTarget::LocalScale,
                 {ScaleKey(0.0f, from), ScaleKey(length / 2, to), ScaleKey(length, from)}, std::move(child));
}

AnimationTrack Fade(Color from, Color to, float length, float holdUntil) {
    std::vector<AnimationKey> keys{TintKey(0.0f, from)};
    // The second key keeps the blend from starting at time 0; holdUntil must stay below length to
    // keep the keys in order.
    if (holdUntil > 0.0f) keys.push_back(TintKey(holdUntil, from));
    keys.push_back(TintKey(length, to));
    return Track(AnimTarget::Tint, std::move(keys));
}

AnimationTrack Flash(Color flash, float length) {
    return Track(AnimTarget::Tint, {TintKey(0.0f, flash), TintKey(length / 2, Color::White()),
                                    TintKey(length, Color::White())});
}

AnimationTrack Blink(std::string child, float period, int cycles, bool startShown) {
    std::vector<AnimationKey> keys;
    // With period 0.4, 2 cycles and startShown, the target is shown from 0, hidden from 0.2, shown
    // from 0.4, hidden from 0.6 and shown at 0.8.
    for (int half = 0; half < 2 * cycles; ++half) {
        const bool shown = (half % 2 == 0) == startShown;
        const float at = float(half) * period / 2;
        keys.push_back(VisibleKey(at, shown));
        // Held to just before the next flip, so the flips are sharp rather than blended.
        keys.push_back(VisibleKey(at + period / 2 - 0.001f, shown));
    }
    keys.push_back(VisibleKey(float(cycles) * period, true));
    return Track(AnimTarget::Visible, std::move(keys), std::move(child));
}

AnimationTrack Shown(std::string child) {
    return Track(AnimTarget::Visible, {VisibleKey(0.0f, true)}, std::move(child));
}

AnimationTrack Sway(float period, float rest, float amplitude) {
    const float half = period / 2.0f;
    // Each half is a rest then a swing, so rest must be shorter than half the period. Period 4 and
    // rest 1 put the peaks at 1.5 and 3.5.
    const float swing = half - rest;
    const auto x = [](float time, float offset) { return OffsetKey(time, {offset, 0.0f, 0.0f}); };
    return Track(AnimTarget::LocalPosition,
                 {x(0.0f, 0.0f), x(rest, 0.0f), x(rest + swing / 2.0f, amplitude), x(half, 0.0f),
                  x(half + rest, 0.0f), x(half + rest + swing / 2.0f, -amplitude), x(period, 0.0f)});
}

}  // namespace engine::clips
