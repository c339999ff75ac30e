#include "platform/art/Glyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Text : ::testing::Test {
    art::Glyphs glyphs;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(glyphs.Open(error)) << error;
    }
    // Sum of the coverage under a line's glyphs (each texel's alpha).
    long Ink(const std::vector<art::Glyphs::Placed>& placed) {
        const art::Texture& atlas = glyphs.Atlas();
        long sum = 0;
        for (const art::Glyphs::Placed& g : placed)
            for (int y = 0; y < g.area.h; ++y)
                for (int x = 0; x < g.area.w; ++x)
                    sum += long(atlas.Pixels()[std::size_t(g.area.y + y) * std::size_t(atlas.Width()) +
                                               std::size_t(g.area.x + x)] >>
                                24);
        return sum;
    }
};

TEST_F(Text, ALineIsLaidOutAtItsCapitalHeightFromGlyphsSharedBetweenLines) {
    const art::Glyphs::Line* score = glyphs.Get("SCORE 120", 20, false, 0);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->glyphs.size(), 8u) << "a space draws nothing";
    // DejaVu's capitals stand 0.73 em, its ascender 0.93 em: the baseline lies about 25 px down.
    EXPECT_NEAR(score->ascent, 26, 1);
    EXPECT_GT(score->height, score->ascent);
    EXPECT_GT(score->width, 9 * 10);
    EXPECT_LT(score->width, 9 * 20);
    // Glyphs stand on the baseline, in order along it, without overlapping the next one's start.
    for (std::size_t i = 1; i < score->glyphs.size(); ++i)
        EXPECT_GT(score->glyphs[i].x, score->glyphs[i - 1].x);
    EXPECT_NEAR(score->glyphs[0].y + score->glyphs[0].area.h, score->ascent, 1) << "S sits on the baseline";
    const long ink = Ink(score->glyphs);
    EXPECT_GT(ink, 0);

    // Another line with the same letters at the same size reuses their pixels.
    const art::Glyphs::Line* again = glyphs.Get("SCORE 210", 20, false, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->glyphs[0].area, glyphs.Get("SCORE 120", 20, false, 0)->glyphs[0].area);
    // Laid out once each: asking again lays out nothing.
    const std::uint64_t laidOut = glyphs.RenderCount();
    glyphs.Get("SCORE 120", 20, false, 0);
    EXPECT_EQ(glyphs.RenderCount(), laidOut);
}

TEST_F(Text, BoldOutlinedAndWiderLinesHaveMoreInk) {
    const art::Glyphs::Line plain = *glyphs.Get("GOLD", 24, false, 0);
    const art::Glyphs::Line bold = *glyphs.Get("GOLD", 24, true, 0);
    EXPECT_GT(bold.width, plain.width);
    EXPECT_GT(Ink(bold.glyphs), Ink(plain.glyphs));
    const art::Glyphs::Line rimmed = *glyphs.Get("GOLD", 24, true, 3);
    ASSERT_EQ(rimmed.outline.size(), rimmed.glyphs.size());
    EXPECT_EQ(rimmed.outlineWidth, rimmed.width + 6);
    for (std::size_t i = 0; i < rimmed.glyphs.size(); ++i) {
        EXPECT_EQ(rimmed.outline[i].area.w, rimmed.glyphs[i].area.w + 6);
        // In the outline's own corner, each rim glyph lies where its letter does, grown all round.
        EXPECT_EQ(rimmed.outline[i].x, rimmed.glyphs[i].x);
    }
    EXPECT_GT(Ink(rimmed.outline), Ink(rimmed.glyphs) * 3 / 2);
}

TEST_F(Text, UnicodeIsDecodedAndBrokenBytesDrawAReplacement) {
    // Three letters each: one glyph each, however many bytes they take.
    EXPECT_EQ(glyphs.Get("a\xC3\xA9\xE2\x82\xAC", 16, false, 0)->glyphs.size(), 3u);  // a, é, €
    EXPECT_EQ(glyphs.Get("a\xC3", 16, false, 0)->glyphs.size(), 2u);  // a cut sequence is one glyph
}

TEST_F(Text, AFullAtlasStartsAgainAndKeepsDrawing) {
    const long first = Ink(glyphs.Get("A", 40, true, 0)->glyphs);
    // Hundreds of big distinct letters fill the atlas more than once.
    for (int size = 40; size < 140; size += 4)
        for (char c = 'A'; c <= 'Z'; ++c) {
            const std::string one(1, c);
            const art::Glyphs::Line* line = glyphs.Get(one, size, size % 8 == 0, 0);
            ASSERT_NE(line, nullptr) << size << c;
            ASSERT_EQ(line->glyphs.size(), 1u);
            EXPECT_GT(Ink(line->glyphs), 0) << size << c;
        }
    // A line laid out before the atlas started again is laid out again when asked for: its glyph
    // is the same letter again, not whatever lies where it lay.
    const art::Glyphs::Line* early = glyphs.Get("A", 40, true, 0);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(Ink(early->glyphs), first);
}

TEST(Glyphs, AMissingFontSaysWhichFile) {
    art::Glyphs glyphs;
    std::string error;
    EXPECT_FALSE(glyphs.OpenFiles("/nonexistent/font.ttf", "", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    EXPECT_FALSE(glyphs.IsOpen());
    EXPECT_EQ(glyphs.Get("A", 10, false, 0), nullptr);
}

}  // namespace
