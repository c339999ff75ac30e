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
    static int Layers(const art::SpriteAtlas::Cell& cell) {
        int n = 0;
        for (const art::IRect& area : cell.area) n += !area.Empty();
        return n;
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

TEST_F(Atlas, EachBlendLayerOfALookHasAnImageOfItsOwn) {
    art::SpriteAtlas atlas;
    atlas.BeginFrame(79.4f);
    struct Case {
        const char* look;
        int layers;  // a glow added under, a blended body, a sparkle added over
    } cases[] = {{"item.gun0", 3}, {"bullet.enemy.orb", 2}, {"bullet.player.1", 1}, {"bullet.outline", 1}};
    for (const Case& c : cases) {
        art::SpriteAtlas::Strip* strip = StripOf(atlas, c.look, 40.0f);
        ASSERT_NE(strip, nullptr) << c.look;
        const art::SpriteAtlas::Cell* cell = atlas.CellOf(*strip, 0);
        ASSERT_NE(cell, nullptr) << c.look;
        EXPECT_EQ(Layers(*cell), c.layers) << c.look;
        // Each image covers its layer's lit part only, within the look's reach and a pixel.
        const float margin = strip->loop.reach + 1.5f / strip->pixels;
        for (std::size_t layer = 0; layer < cell->area.size(); ++layer) {
            if (cell->area[layer].Empty()) continue;
            const engine::Rect& box = cell->box[layer];
            EXPECT_LT(box.minX, box.maxX) << c.look;
            EXPECT_LT(box.minY, box.maxY) << c.look;
            EXPECT_GE(box.minX, -margin) << c.look;
            EXPECT_LE(box.maxY, margin) << c.look;
        }
    }
    art::SpriteAtlas::Strip* bolt = StripOf(atlas, "bullet.player.1", 40.0f);
    const art::SpriteAtlas::Cell& boltCell = *atlas.CellOf(*bolt, 0);
    ASSERT_FALSE(boltCell.area[std::size_t(art::Layer::Under)].Empty());
    // A bolt is long and thin: its image is too.
    const engine::Rect& box = boltCell.box[std::size_t(art::Layer::Under)];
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
