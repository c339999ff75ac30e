// The clip builders scenes author with: what each shape shows at the moments that define it.

#include "engine/anim/ClipBuilders.h"

#include <gtest/gtest.h>

namespace {

namespace clips = engine::clips;
using engine::AnimTarget;
using engine::Color;

// Reads the one component these tests need: the size of a scale track, the sideways offset of a
// position track, or the flag of a Visible track, where above 0.5 means shown.
float X(const engine::AnimationTrack& t, float time) {
    return t.Sample(time).value.x;
}

TEST(ClipBuilders, ScaleShapes) {
    const engine::AnimationTrack grow = clips::Grow(0.5f, 1.3f, 0.4f);
    EXPECT_EQ(grow.target, AnimTarget::LocalScale);
    // Halfway through the 0.4 s the scale is midway between 0.5 and 1.3.
    EXPECT_FLOAT_EQ(X(grow, 0.2f), 0.9f);
    EXPECT_EQ(grow.Sample(9).value, (engine::Vector3{1.3f, 1.3f, 1}));  // z stays 1

    // The low value sits at both ends and the peak at half the length, so a looping clip repeats
    // without a jump.
    const engine::AnimationTrack pulse = clips::Pulse("Glow", 0.5f, 0.9f, 1.1f);
    EXPECT_EQ(pulse.child, "Glow");
    EXPECT_FLOAT_EQ(X(pulse, 0.0f), 0.9f);
    EXPECT_FLOAT_EQ(X(pulse, 0.25f), 1.1f);
    EXPECT_FLOAT_EQ(X(pulse, 0.5f), 0.9f);
}

TEST(ClipBuilders, TintShapes) {
    const Color red{1, 0.35f, 0.35f, 1}, clear{1, 1, 1, 0};
    // The tint is back to white by half of the 0.16 s and stays there for the rest.
    const engine::AnimationTrack flash = clips::Flash(red, 0.16f);
    EXPECT_EQ(flash.Sample(0).color, red);
    EXPECT_EQ(flash.Sample(0.08f).color, Color::White());
    EXPECT_EQ(flash.Sample(0.16f).color, Color::White());

    // The 0.4 s hold is part of the 1 s length, which leaves 0.6 s to fade. At 0.7 s half of that
    // has passed, so alpha is 0.5.
    const engine::AnimationTrack held = clips::Fade(red, clear, 1.0f, 0.4f);
    EXPECT_EQ(held.Sample(0.4f).color, red);  // held, then fading
    EXPECT_FLOAT_EQ(held.Sample(0.7f).color.a, 0.5f);
    EXPECT_EQ(held.Sample(1.0f).color, clear);
    EXPECT_EQ(clips::Fade(red, clear, 1.0f).keys.size(), 2u);  // no hold: no extra key
}

TEST(ClipBuilders, BlinkFlipsSharplyAndEndsShown) {
    for (bool startShown : {false, true}) {
        // Three blinks of 0.2 s make six halves of 0.1 s, ending at 0.6 s.
        const engine::AnimationTrack blink = clips::Blink("", 0.2f, 3, startShown);
        EXPECT_EQ(blink.target, AnimTarget::Visible);
        for (int half = 0; half < 6; ++half) {
            // Starting shown, halves 0, 2 and 4 are visible; starting hidden, halves 1, 3 and 5
            // are.
            const bool shown = (half % 2 == 0) == startShown;
            // Through the middle and to just before its end, each half keeps its state.
            for (float into : {0.0f, 0.05f, 0.098f})
                EXPECT_EQ(X(blink, float(half) * 0.1f + into) > 0.5f, shown) << half << " " << into;
        }
        // When the blink starts shown its last half is hidden, so the track must switch back on at
        // the very end or the object would stay invisible.
        EXPECT_GT(X(blink, 0.6f), 0.5f);
        EXPECT_GT(X(clips::Shown("Wing"), 5.0f), 0.5f);
    }
}

TEST(ClipBuilders, SwayRestsSwingsRightThenLeftAndReturns) {
    const engine::AnimationTrack sway = clips::Sway(4.0f, 0.5f, 0.6f);
    EXPECT_EQ(sway.target, AnimTarget::LocalPosition);
    // Each 2 s half rests for 0.5 s and swings for 1.5 s, so the peaks fall 0.75 s into the
    // swings, at 1.25 and 3.25.
    const std::pair<float, float> expected[] = {{0.0f, 0.0f}, {0.5f, 0.0f},   {1.25f, 0.6f}, {2.0f, 0.0f},
                                                {2.5f, 0.0f}, {3.25f, -0.6f}, {4.0f, 0.0f}};
    for (auto [time, x] : expected) EXPECT_FLOAT_EQ(X(sway, time), x) << time;
    for (const engine::AnimationKey& k : sway.keys) EXPECT_EQ(k.value.y, 0.0f);

    const engine::ClipPtr clip = clips::MakeClip("Sway", 4.0f, true, {sway});
    EXPECT_EQ(clip->name, "Sway");
    EXPECT_TRUE(clip->loop);
    EXPECT_EQ(clip->tracks.size(), 1u);
}

}  // namespace
