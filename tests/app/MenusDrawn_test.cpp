// The menus as the desktop draws them, off-screen: what a player sees through, or over, what.
// Set VEXMOOR_GALLERY to a folder to keep the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Look.h"
#include "engine/ui/Image.h"
#include "game/scenes/SceneCatalog.h"
#include "tests/support/DrawnWorld.h"

namespace {

struct MenusDrawn : ::testing::Test, DrawnWorld {
    MenusDrawn() { RegisterScenes(world.Scenes()); }
};

// The level map's header hides the drifting space behind it: twinkling stars, the nebulae, a planet
// passing under it, or anything else there, leave the band as it was.
TEST_F(MenusDrawn, TheMapHeaderHidesWhatDriftsBehindIt) {
    StartScene(world, "Map_Level");
    Frames(3);
    const engine::GameObject& header = *world.Find("Header");
    const engine::Vector3 c = header.Position();
    const engine::Vector2 half = header.GetComponent<engine::Image>()->size * 0.5f;
    const engine::Vector2 a = world.Camera().WorldToScreenPoint({c.x - half.x, c.y + half.y, 0});
    const engine::Vector2 b = world.Camera().WorldToScreenPoint({c.x + half.x, c.y - half.y, 0});
    const int y0 = std::max(0, int(a.y)), y1 = std::min(kHeight, int(b.y) - 4);  // above the rim
    ASSERT_GT(y1 - y0, 40);
    const std::vector<std::uint32_t> before = Pixels();

    // Something bright behind the header, across it, and a second later the stars have moved on.
    engine::GameObject& planet = world.CreateObject("Planet");
    planet.SetPosition({0, c.y, 5});
    planet.AddComponent<engine::Look>("chicken", 3.0f).sortingOrder = -500;
    Frames(60);
    SaveToGallery("map-header.png");
    const std::vector<std::uint32_t> after = Pixels();
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < kWidth; ++x)
            if ((before[std::size_t(y * kWidth + x)] ^ after[std::size_t(y * kWidth + x)]) & 0xF0F0F0)
                ++changed;
    EXPECT_EQ(changed, 0) << "pixels of the header that show what is behind it";
}

}  // namespace
