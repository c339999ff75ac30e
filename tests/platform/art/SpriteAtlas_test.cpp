#include "platform/art/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/art/LookBook.h"

namespace {

struct Atlas : ::testing::Test {
    art::LookBook looks;
    art::SpriteAtlas::Strip* StripOf(art::SpriteAtlas& atlas, std::string_view name, float pixels,
                                     engine::Color tint = engine::Color::White()) {
        return atlas.StripOf(*looks.PainterOf(name), name, looks.SpritesOf(name), tint, pixels);
    }
};

TEST_F(Atlas, FramesArePaintedOnceAndKeptPerColourAndSize) {
    art::SpriteAtlas atlas;
    EXPECT_EQ(atlas.Image().Width(), 0) << "the texture is made by the first strip, not with the atlas";
    atlas.BeginFrame(79.4f);
    art::SpriteAtlas::Strip* orb = StripOf(atlas, "bullet.enemy.orb", 30.0f);
    ASSERT_NE(orb, nullptr);
    ASSERT_EQ(atlas.Image().Width(), 2048);
    ASSERT_NE(atlas.CellOf(*orb, 3), nullptr);
    const int painted = atlas.Paintings();
    EXPECT_GT(painted, 0);
    atlas.BeginFrame(79.4f);
    EXPECT_EQ(StripOf(atlas, "bullet.enemy.orb", 30.5f), orb);  // a size within the same step
    EXPECT_NE(atlas.CellOf(*orb, 3), nullptr);
    EXPECT_EQ(atlas.Paintings(), painted);
    // Another tint or a size far off has frames of its own.
    EXPECT_NE(StripOf(atlas, "bullet.enemy.orb", 30.0f, {1, 0, 0, 1}), orb);
    EXPECT_NE(StripOf(atlas, "bullet.enemy.orb", 45.0f), orb);
    // Looks drawn from shapes have no strip.
    EXPECT_EQ(StripOf(atlas, "ship", 80.0f), nullptr);
}

TEST_F(Atlas, ALookIsOneImageHoldingItsGlowsBodyAndSparkles) {
    art::SpriteAtlas atlas;
    atlas.BeginFrame(79.4f);
    struct Case {
        const char* look;
        bool glow, body;  // texels that only add (alpha 0, lit), texels that cover (alpha > 0)
    } cases[] = {{"item.gun0", true, true},
                 {"bullet.enemy.orb", true, true},
                 {"bullet.player.1", true, false},
                 {"bullet.outline", false, true}};
    const art::Texture& image = atlas.Image();
    for (const Case& c : cases) {
        art::SpriteAtlas::Strip* strip = StripOf(atlas, c.look, 40.0f);
        ASSERT_NE(strip, nullptr) << c.look;
        const art::SpriteAtlas::Cell* cell = atlas.CellOf(*strip, 0);
        ASSERT_NE(cell, nullptr) << c.look;
        ASSERT_FALSE(cell->area.Empty()) << c.look;
        bool glow = false, body = false, premultiplied = true;
        for (int y = 0; y < cell->area.h; ++y)
            for (int x = 0; x < cell->area.w; ++x) {
                const std::uint32_t p =
                    image.Pixels()[std::size_t(cell->area.y + y) * std::size_t(image.Width()) +
                                   std::size_t(cell->area.x + x)];
                const std::uint32_t a = p >> 24;
                glow = glow || (a == 0 && (p & 0xFFFFFF) != 0);
                body = body || a > 0;
                // A covering texel with nothing added under it holds no more colour than its alpha.
                if (!c.glow && a > 0) premultiplied = premultiplied && ((p >> 16) & 0xFF) <= a;
            }
        EXPECT_EQ(glow, c.glow) << c.look;
        EXPECT_EQ(body, c.body) << c.look;
        EXPECT_TRUE(premultiplied) << c.look;
        // The image covers the look's lit part only, within its reach and a pixel.
        const float margin = strip->loop.reach + 1.5f / strip->pixels;
        const engine::Rect& box = cell->box;
        EXPECT_LT(box.minX, box.maxX) << c.look;
        EXPECT_LT(box.minY, box.maxY) << c.look;
        EXPECT_GE(box.minX, -margin) << c.look;
        EXPECT_LE(box.maxY, margin) << c.look;
    }
    // A bolt is long and thin: its image is too.
    art::SpriteAtlas::Strip* bolt = StripOf(atlas, "bullet.player.1", 40.0f);
    const engine::Rect& box = atlas.CellOf(*bolt, 0)->box;
    EXPECT_LT((box.maxX - box.minX) * 2, box.maxY - box.minY);
}

TEST_F(Atlas, ANewPixelScaleOrAFullTextureStartsAfresh) {
    // A texture with room for a handful of frames.
    art::SpriteAtlas atlas(128);
    atlas.BeginFrame(79.4f);
    art::SpriteAtlas::Strip* coin = StripOf(atlas, "coin", 34.0f);
    ASSERT_NE(coin, nullptr);
    int shown = 0;
    while (shown < coin->loop.frames && atlas.CellOf(*coin, shown)) ++shown;
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, coin->loop.frames);  // full: the rest is drawn from shapes this frame
    const int clears = atlas.Clears();
    atlas.BeginFrame(79.4f);
    EXPECT_EQ(atlas.Clears(), clears + 1);
    coin = StripOf(atlas, "coin", 34.0f);
    EXPECT_NE(atlas.CellOf(*coin, shown), nullptr);
    // Full again at once: more is shown than the texture holds. It is not painted over every
    // frame, only once a second; meanwhile the frames it has are drawn and the rest from shapes.
    int more = shown;
    while (more < coin->loop.frames && atlas.CellOf(*coin, more)) ++more;
    ASSERT_LT(more, coin->loop.frames);
    for (int frame = 1; frame < 60; ++frame) {
        atlas.BeginFrame(79.4f);
        ASSERT_EQ(atlas.Clears(), clears + 1) << frame;
        EXPECT_NE(atlas.CellOf(*coin, shown), nullptr);
        EXPECT_EQ(atlas.CellOf(*coin, more), nullptr);
    }
    atlas.BeginFrame(79.4f);
    EXPECT_EQ(atlas.Clears(), clears + 2);
    // A window resized to another pixel scale paints everything again at the new scale, at once.
    coin = StripOf(atlas, "coin", 34.0f);
    ASSERT_NE(atlas.CellOf(*coin, 0), nullptr);
    atlas.BeginFrame(79.4f);
    EXPECT_EQ(atlas.Clears(), clears + 2);
    atlas.BeginFrame(158.8f);
    EXPECT_EQ(atlas.Clears(), clears + 3);
    const int painted = atlas.Paintings();
    coin = StripOf(atlas, "coin", 50.0f);
    EXPECT_NE(atlas.CellOf(*coin, 0), nullptr);
    EXPECT_GT(atlas.Paintings(), painted);
}

}  // namespace
