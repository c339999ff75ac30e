#include "platform/art/ArtRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Look.h"
#include "engine/render/RenderPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "platform/art/Glyphs.h"
#include "platform/art/PngImage.h"
#include "platform/art/SoftBackend.h"

namespace {

// A world drawn by our own rasteriser into pixels, read back for checks.
struct Offscreen : ::testing::Test {
    art::SoftBackend surface;
    art::Glyphs text;
    std::unique_ptr<art::ArtRenderer> renderer;
    engine::World world;
    std::vector<std::string> unknown;
    int width = 540, height = 960;

    void Open(int w = 540, int h = 960) {
        width = w;
        height = h;
        // A second Open replaces the surface and the renderer.
        world.SetRenderer(nullptr);
        renderer.reset();
        surface.Resize(w, h);
        std::string error;
        ASSERT_TRUE(text.Open(error)) << error;
        renderer = std::make_unique<art::ArtRenderer>(surface, text);
        renderer->Looks().OnUnknown([this](std::string_view name) { unknown.emplace_back(name); });
        world.SetRenderer(renderer.get());
    }
    void SetUp() override { Open(); }
    void TearDown() override { world.SetRenderer(nullptr); }

    engine::GameObject& AddLook(std::string_view name, engine::Vector3 at, float size) {
        engine::GameObject& o = world.CreateObject(name);
        o.SetPosition(at);
        o.AddComponent<engine::Look>(name, size);
        return o;
    }
    std::vector<std::uint32_t> Pixels() {
        return {surface.Pixels(), surface.Pixels() + std::size_t(width * height)};
    }
    // Distinct colours (to 4 bits a channel) inside a screen rectangle.
    static int Colours(const std::vector<std::uint32_t>& px, int width, int x0, int y0, int x1, int y1) {
        std::set<std::uint32_t> seen;
        for (int y = std::max(0, y0); y < y1; ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
                seen.insert(px[std::size_t(y * width + x)] & 0xF0F0F0);
        return int(seen.size());
    }
    art::IRect AroundWorld(engine::Vector3 p, float halfSize) {
        engine::Vector2 a = world.Camera().WorldToScreenPoint({p.x - halfSize, p.y + halfSize, 0});
        engine::Vector2 b = world.Camera().WorldToScreenPoint({p.x + halfSize, p.y - halfSize, 0});
        return {int(a.x), int(a.y), int(b.x - a.x), int(b.y - a.y)};
    }
    void Save(const char* name) {
        // Set VEXMOOR_GALLERY to a folder to look at what the tests drew.
        if (const char* dir = std::getenv("VEXMOOR_GALLERY")) {
            std::string error;
            art::WritePngFile(surface.Pixels(), width, height, surface.Pitch(), std::string(dir) + "/" + name,
                              error);
        }
    }
};

// Every look the game names is drawn, each in a shape of its own: tests/app/EveryLook_test.cpp,
// which takes the names from the game's scenes.

TEST_F(Offscreen, AnUnknownLookIsAGlowInItsTintAndIsReportedOnce) {
    engine::GameObject& o = AddLook("mystery.thing", {0, 0, 0}, 2.0f);
    o.GetComponent<engine::Look>()->color = {1, 0, 0, 1};
    AddLook("coin", {2, 2, 0}, 1.0f);
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);
    ASSERT_EQ(unknown, std::vector<std::string>{"mystery.thing"});
    auto px = Pixels();
    std::uint32_t centre = px[std::size_t((height / 2) * width + width / 2)];
    int r = (centre >> 16) & 0xFF, g = (centre >> 8) & 0xFF, b = centre & 0xFF;
    EXPECT_GT(r, 150);
    EXPECT_LT(g, 60);
    EXPECT_LT(b, 80);
}

TEST_F(Offscreen, EffectsPlayFromWhenTheyAppearAndThenVanish) {
    engine::GameObject& fx = AddLook("fx.explosion", {0, 0, 0}, 2.0f);
    for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60.0);  // long past its burst: nothing left
    art::IRect r = AroundWorld({0, 0, 0}, 1.0f);
    EXPECT_LE(Colours(Pixels(), width, r.x, r.y, r.x + r.w, r.y + r.h), 2);
    // Hidden for a frame and shown again (a pooled effect spawned anew), it bursts again.
    fx.SetActive(false);
    world.Frame(1.0 / 60.0);
    fx.SetActive(true);
    for (int i = 0; i < 6; ++i) world.Frame(1.0 / 60.0);
    EXPECT_GE(Colours(Pixels(), width, r.x, r.y, r.x + r.w, r.y + r.h), 20);
}

TEST_F(Offscreen, FramesFollowedUnpaintedLeaveTheNextPaintedOneAsIfAllHadBeenPainted) {
    // A second renderer follows the same world on a surface of its own without painting, as a
    // screenshot run does up to the frame it writes: that frame must come out to the byte as the
    // one painted after every frame before it. What carries over: effects' ages (bursts born on the
    // way) and the size a crowd look's sprites were first met at (a growing coin, moving shots).
    art::SoftBackend quiet;
    quiet.Resize(width, height);
    art::Glyphs quietText;
    std::string error;
    ASSERT_TRUE(quietText.Open(error)) << error;
    art::ArtRenderer follower(quiet, quietText);
    follower.SetPainting(false);
    auto quietPixels = [&] {
        return std::vector<std::uint32_t>(quiet.Pixels(), quiet.Pixels() + std::size_t(width * height));
    };
    const std::vector<std::uint32_t> blank = quietPixels();

    AddLook("background.space", {0, 0, 0}, 12.0f);
    engine::GameObject& coin = AddLook("coin", {-1.5f, 2.0f, 0}, 0.42f);
    std::vector<engine::GameObject*> shots;
    for (int i = 0; i < 12; ++i)
        shots.push_back(&AddLook(i % 2 ? "bullet.enemy.orb" : "bullet.player.0",
                                 {-2.5f + 0.45f * float(i), -3.0f, 0}, 0.3f));
    engine::GameObject& early = AddLook("fx.explosion", {1.0f, 1.0f, 0}, 2.0f);
    engine::GameObject& late = AddLook("fx.explosion", {-1.0f, -1.0f, 0}, 1.5f);
    early.SetActive(false);
    late.SetActive(false);
    constexpr int kFrames = 40;
    for (int frame = 1; frame <= kFrames; ++frame) {
        if (frame == 8) early.SetActive(true);
        if (frame == 30) late.SetActive(true);
        coin.SetLocalScale(engine::Vector3::One() * (1.0f + 0.05f * float(frame)));
        for (engine::GameObject* shot : shots) shot->Translate({0, 0.12f, 0});
        if (frame == kFrames) follower.SetPainting(true);
        world.Frame(1.0 / 60.0);  // painted by the fixture's renderer
        follower.Render(world);
        if (frame == kFrames - 1) {
            ASSERT_EQ(quietPixels(), blank) << "a followed frame was painted";
        }
    }
    const std::vector<std::uint32_t> painted = Pixels(), followed = quietPixels();
    ASSERT_NE(painted, blank);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < painted.size(); ++i) differ += painted[i] != followed[i];
    EXPECT_EQ(differ, 0u);
}

TEST_F(Offscreen, AStillLayerPaintedAPartAtATimeAsItScrollsIsTheLayerPaintedWhole) {
    // The space behind a battle is two screens tall: a frame paints the rows it shows, the frame
    // after it the rest. Scrolled half a screen in between, the second frame shows rows painted in
    // each; it must be, to the byte, the frame of a renderer that paints it there at once (as a
    // screenshot run does, following the first frame unpainted).
    art::SoftBackend other;
    other.Resize(width, height);
    art::Glyphs otherText;
    std::string error;
    ASSERT_TRUE(otherText.Open(error)) << error;
    art::ArtRenderer atOnce(other, otherText);
    atOnce.SetPainting(false);

    engine::GameObject& space = AddLook("background.space", {0, 0, 0}, 12.0f);
    world.Frame(1.0 / 60.0);
    atOnce.Render(world);
    const std::vector<std::uint32_t> first = Pixels();
    space.SetPosition({0, -6.0f, 0});
    atOnce.SetPainting(true);
    world.Frame(1.0 / 60.0);
    atOnce.Render(world);
    const std::vector<std::uint32_t> scrolled = Pixels();
    ASSERT_NE(scrolled, first);  // it did scroll
    const std::vector<std::uint32_t> whole(other.Pixels(), other.Pixels() + std::size_t(width * height));
    std::size_t differ = 0;
    for (std::size_t i = 0; i < scrolled.size(); ++i) differ += scrolled[i] != whole[i];
    EXPECT_EQ(differ, 0u);
    // Nothing unpainted shows: the picture has no black rows of an image not drawn yet.
    for (int y = 0; y < height; y += 8) {
        const std::uint32_t p = scrolled[std::size_t(y * width + width / 2)];
        ASSERT_NE(p & 0xFFFFFF, 0u) << "row " << y;
    }
}

TEST_F(Offscreen, AWideWindowLetterboxesThePlayArea) {
    Open(1280, 720);
    world.Camera().SetScreenSize(1280, 720);
    AddLook("chicken.red", {-3.3f, 0, 0}, 0.5f);
    world.Frame(1.0 / 60.0);
    auto px = Pixels();
    // 720 px tall: the play area is 405 px wide, centred.
    EXPECT_NEAR(world.Camera().ViewportWidth(), 405.0f, 0.5f);
    std::uint32_t bar = px[std::size_t(360 * 1280 + 100)] & 0xFFFFFF,
                  inside = px[std::size_t(360 * 1280 + 640)] & 0xFFFFFF;
    EXPECT_NE(bar, inside);
    // The chicken hanging over the left edge is cut at the play area, not drawn on the bar.
    EXPECT_EQ(Colours(px, 1280, 400, 300, 437, 420), 1);
    EXPECT_GT(Colours(px, 1280, 438, 330, 460, 400), 4);
}

// The frame drawn right after the window changed size is laid out for the new size: a corner piece
// of a full-screen canvas sits in the new corner at once, not a frame later.
TEST_F(Offscreen, TheFirstFrameAfterAResizeIsLaidOutForTheNewSize) {
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>().area = engine::CanvasArea::FullScreen;
    engine::GameObject& corner = world.CreateObject("Corner", &canvas);
    corner.AddComponent<engine::RectTransform>(engine::Vector2{0.6f, 0.6f})
        .Dock({1, 1})
        .SetIgnoreSafeArea(true);
    corner.AddComponent<engine::Image>().color = {1, 0, 0, 1};
    world.Frame(1.0 / 60.0);

    Open(1280, 720);  // the drawing surface grew; nobody told the camera
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(world.Camera().ScreenWidth(), 1280);
    const auto px = Pixels();
    const std::uint32_t c = px[std::size_t(8 * 1280 + 1270)];
    const std::uint32_t red = (c >> 16) & 0xFF, green = (c >> 8) & 0xFF;
    EXPECT_GT(red, 0xC0u) << "the top-right corner of the new window is the red piece";
    EXPECT_GT(red, green + 0x60) << "red, not grey";
}

TEST_F(Offscreen, ButtonsShowNormalPressedAndDisabledFaces) {
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto addButton = [&](float x) -> engine::Button& {
        engine::GameObject& o = world.CreateObject("Button", &canvas);
        o.SetPosition({x, 0, 0});
        auto& image = o.AddComponent<engine::Image>(engine::Vector2{1.8f, 0.9f});
        image.color = {0.2f, 0.8f, 0.3f, 1};
        image.cornerRadius = 0.2f;
        auto& b = o.AddComponent<engine::Button>();
        b.size = {1.8f, 0.9f};
        return b;
    };
    addButton(-2.2f);
    engine::Button& pressed = addButton(0);
    engine::Button& disabled = addButton(2.2f);
    disabled.interactable = false;
    world.Frame(1.0 / 60.0);
    world.Input().PushPointerDown(world.Camera().WorldToScreenPoint({0, 0, 0}));
    world.Frame(1.0 / 60.0);
    ASSERT_TRUE(pressed.Pressed());
    Save("buttons.png");
    auto px = Pixels();
    auto at = [&](float x) {
        engine::Vector2 s = world.Camera().WorldToScreenPoint({x, -0.15f, 0});
        return px[std::size_t(int(s.y) * width + int(s.x))];
    };
    auto green = [](std::uint32_t c) { return int((c >> 8) & 0xFF) - int((c >> 16) & 0xFF); };
    EXPECT_GT(green(at(-2.2f)), 80);                          // normal: green face
    EXPECT_LT((at(0) >> 8) & 0xFF, (at(-2.2f) >> 8) & 0xFF);  // pressed: darker
    EXPECT_LT(green(at(2.2f)), 40);                           // disabled: greyed
}

TEST_F(Offscreen, LabelsDrawTheirTextAndAreRenderedOnlyWhenTheyChange) {
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& o = world.CreateObject("Score", &canvas);
    auto& label = o.AddComponent<engine::Label>("12345");
    label.fontSize = 0.6f;
    label.color = {1, 0.8f, 0.2f, 1};
    world.Frame(1.0 / 60.0);
    std::uint64_t rendered = text.RenderCount();
    for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60.0);
    EXPECT_EQ(text.RenderCount(), rendered);
    auto px = Pixels();
    int gold = 0;
    for (int y = 440; y < 520; ++y)
        for (int x = 150; x < 390; ++x) {
            std::uint32_t c = px[std::size_t(y * width + x)];
            if (((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 150 && (c & 0xFF) < 120) ++gold;
        }
    EXPECT_GT(gold, 300);
    label.SetText(67890);
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(text.RenderCount(), rendered + 1);
}

TEST_F(Offscreen, AScrollViewClipsWhatLiesOutsideIt) {
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& view = world.CreateObject("View", &canvas);
    auto& scroll = view.AddComponent<engine::ScrollView>();
    scroll.viewport = {4, 2};
    engine::GameObject& content = world.CreateObject("Content", &view);
    engine::GameObject& tall = world.CreateObject("Tall", &content);
    auto& image = tall.AddComponent<engine::Image>(engine::Vector2{3, 6});
    image.color = {1, 1, 1, 1};
    world.Frame(1.0 / 60.0);
    auto px = Pixels();
    engine::Vector2 inside = world.Camera().WorldToScreenPoint({0, 0, 0});
    engine::Vector2 outside = world.Camera().WorldToScreenPoint({0, 2.0f, 0});
    EXPECT_GT(px[std::size_t(int(inside.y) * width + int(inside.x))] & 0xFF, 180u);
    EXPECT_LT(px[std::size_t(int(outside.y) * width + int(outside.x))] & 0xFF, 60u);
}

// The crowd looks as the templates tint them.
struct Tinted {
    const char* look;
    float size;
    engine::Color color;
};
const Tinted kCrowd[] = {
    {"bullet.enemy.egg", 0.22f, {1.0f, 0.95f, 0.8f, 1}},
    {"bullet.enemy.drop", 0.28f, {1.0f, 0.55f, 0.3f, 1}},
    {"bullet.enemy.orb", 0.38f, {0.85f, 0.4f, 1.0f, 1}},
    {"bullet.boss", 0.3f, {1.0f, 0.3f, 0.35f, 1}},
    {"bullet.enemy.chaser", 0.34f, {0.4f, 1.0f, 0.6f, 1}},
    {"bullet.player.0", 0.26f, {0.55f, 0.95f, 1.0f, 1}},
    {"bullet.player.1", 0.22f, {1.0f, 0.9f, 0.35f, 1}},
    {"bullet.heavy.3", 0.66f, {1.0f, 0.25f, 0.6f, 1}},
    {"item.gun1", 0.62f, {1.0f, 0.9f, 0.35f, 1}},
    {"coin", 0.42f, engine::Color::White()},
    {"clover", 0.6f, engine::Color::White()},
    {"chicken.blue", 0.76f, engine::Color::White()},
    {"chicken.red", 0.72f, {1.0f, 0.35f, 0.35f, 1}},  // in its hit flash
};

TEST_F(Offscreen, CrowdLooksFromTheAtlasLookAsTheirShapesDo) {
    // Each look large, drawn at the start of its animation once from the atlas and once from shapes:
    // colour, blending, turning and placing all count. The two agree to within the half pixel by
    // which the two rasterisers place things (a look drawn with the wrong blending, image or turn is
    // off by several times as much). Then half faded.
    std::vector<engine::Vector3> spots;
    std::vector<engine::GameObject*> objects;
    for (std::size_t i = 0; i < std::size(kCrowd); ++i) {
        engine::Vector3 at{-2.4f + float(i % 4) * 1.6f, 4.0f - float(i / 4) * 2.2f, 0};
        engine::GameObject& o = AddLook(kCrowd[i].look, at, 1.4f);
        o.GetComponent<engine::Look>()->color = kCrowd[i].color;
        objects.push_back(&o);
        spots.push_back(at);
    }
    auto draw = [&](bool sprites) {
        renderer->SetSpritesEnabled(sprites);
        world.Frame(0.0);
        return Pixels();
    };
    const std::uint32_t space = Pixels()[0];
    auto channels = [](std::uint32_t a, std::uint32_t b) {
        int sum = 0;
        for (int shift : {0, 8, 16}) sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        return sum;
    };
    // Mean difference per channel around each look.
    auto compare = [&](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                       std::size_t i) {
        art::IRect r = AroundWorld(spots[i], 0.75f);
        double diff = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                diff += channels(a[std::size_t(y * width + x)], b[std::size_t(y * width + x)]);
        return diff / (3.0 * r.w * r.h);
    };
    ASSERT_EQ(world.Time().GameTime(), 0.0);
    const auto atlasUpright = draw(true);
    const int atlasTriangles = renderer->LastTriangles();
    Save("crowd-atlas.png");
    const auto shapesUpright = draw(false);
    EXPECT_LT(atlasTriangles * 10, renderer->LastTriangles());
    EXPECT_GT(renderer->Atlas().Paintings(), 0);
    for (engine::GameObject* o : objects) o->SetRotation(90.0f);
    const auto atlasTurned = draw(true), shapesTurned = draw(false);
    for (engine::GameObject* o : objects) o->GetComponent<engine::Look>()->color.a = 0.5f;
    const auto faded = draw(true);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        SCOPED_TRACE(kCrowd[i].look);
        std::vector<std::uint32_t> empty(atlasUpright.size(), space);
        const double lit = compare(shapesUpright, empty, i);
        EXPECT_GT(lit, 8.0);
        EXPECT_LT(compare(atlasUpright, shapesUpright, i), 6.0);
        EXPECT_LT(compare(atlasTurned, shapesTurned, i), 10.0);  // thin bright lines, a pixel over
        const double half = compare(faded, empty, i) / compare(atlasTurned, empty, i);
        EXPECT_GT(half, 0.3);
        EXPECT_LT(half, 0.75);
    }
}

TEST_F(Offscreen, AChickenBlinksFromShapesAndFlapsFromTheAtlas) {
    // The blink comes round every 3.1 s, off the wing beat's loop: those moments are drawn from shapes.
    engine::Look& look = *AddLook("chicken.green", {0, 0, 0}, 2.0f).GetComponent<engine::Look>();
    world.Frame(0.0);
    const int flapping = renderer->LastTriangles();
    look.phase = 3.1f - 0.37f + 0.05f;
    world.Frame(0.0);
    const int blinking = renderer->LastTriangles();
    EXPECT_LE(flapping, 4);
    EXPECT_GT(blinking, 100);
}

TEST_F(Offscreen, BrightShotsOutlineEveryEnemyBulletAndNoPlayerBolt) {
    // A bullet of each kind, large enough to measure its outline: a white ring at 0.4..0.5 of the
    // look's box (over a dark one), where without the setting only the bullet's red glow shows.
    std::vector<engine::Vector3> spots;
    for (std::size_t i = 0; i < 8; ++i) {
        engine::Vector3 at{-2.4f + float(i % 4) * 1.6f, 2.0f - float(i / 4) * 2.5f, 0};
        engine::GameObject& o = AddLook(kCrowd[i].look, at, 1.2f);
        o.SetRotation(float(i) * 25.0f);
        o.GetComponent<engine::Look>()->color = kCrowd[i].color;
        spots.push_back(at);
    }
    auto whiteRing = [&](const std::vector<std::uint32_t>& px, engine::Vector3 at) {
        int n = 0;
        const float ppu = world.Camera().PixelsPerUnit() * 1.2f, from = 0.42f, to = 0.48f;
        engine::Vector2 c = world.Camera().WorldToScreenPoint(at);
        for (int y = int(c.y - to * ppu); y <= int(c.y + to * ppu); ++y)
            for (int x = int(c.x - to * ppu); x <= int(c.x + to * ppu); ++x) {
                float d = std::hypot(float(x) + 0.5f - c.x, float(y) + 0.5f - c.y) / ppu;
                if (d < from || d > to) continue;
                std::uint32_t p = px[std::size_t(y * width + x)];
                n += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 180;
            }
        return n;
    };
    for (bool sprites : {true, false}) {
        SCOPED_TRACE(sprites ? "from the atlas" : "from shapes");
        renderer->SetSpritesEnabled(sprites);
        world.Prefs().SetInt(engine::RenderPrefs::HighContrastBullets, 0);
        world.Frame(0.0);
        auto plain = Pixels();
        world.Prefs().SetInt(engine::RenderPrefs::HighContrastBullets, 1);
        world.Frame(0.0);
        auto bright = Pixels();
        if (sprites) Save("bright-shots.png");
        for (std::size_t i = 0; i < spots.size(); ++i) {
            SCOPED_TRACE(kCrowd[i].look);
            const int off = whiteRing(plain, spots[i]), on = whiteRing(bright, spots[i]);
            if (i < 5) {  // the enemy bullets
                EXPECT_GT(on, 200);
                EXPECT_LT(off, 20);
            } else {
                art::IRect r = AroundWorld(spots[i], 0.6f * 1.2f);
                int changed = 0;
                for (int y = r.y; y < r.y + r.h; ++y)
                    for (int x = r.x; x < r.x + r.w; ++x)
                        changed += plain[std::size_t(y * width + x)] != bright[std::size_t(y * width + x)];
                EXPECT_EQ(changed, 0);
            }
        }
    }
}

TEST_F(Offscreen, ABusyBattleFrameDrawsInAFewMilliseconds) {
    // Drawing cost of a crowded frame with the software renderer: 40 chickens, a boss, 300 bullets,
    // pickups, effects and the background.
    AddLook("background.space", {0, 0, 10}, 12.5f).GetComponent<engine::Look>()->sortingOrder = -1000;
    for (int i = 0; i < 40; ++i)
        AddLook("chicken.red", {-2.8f + float(i % 8) * 0.8f, 4.5f - float(i / 8) * 0.7f, 0}, 0.6f);
    AddLook("boss", {0, 2, 0}, 2.5f);
    for (int i = 0; i < 300; ++i)
        AddLook(i % 2 ? "bullet.enemy.small" : "bullet.player.1",
                {-3.2f + float(i % 20) * 0.33f, -5.5f + float(i / 20) * 0.6f, 0}, 0.25f);
    for (int i = 0; i < 10; ++i) AddLook(i % 2 ? "coin" : "item.gun1", {-3 + float(i) * 0.6f, -1, 0}, 0.5f);
    for (int i = 0; i < 6; ++i) AddLook("fx.explosion", {-2.5f + float(i), 0.5f, 0}, 1.0f);
    AddLook("ship", {0, -3, -2}, 1.0f);
    // The first frames paint the atlas; the median of the rest shrugs off a frame the machine took away.
    for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60.0);
    std::vector<double> ms;
    const int frames = 60;
    for (int i = 0; i < frames; ++i) {
        world.Frame(1.0 / 60.0);
        ms.push_back(renderer->LastFrameMs());
    }
    Save("busy.png");
    std::nth_element(ms.begin(), ms.begin() + frames / 2, ms.end());
    const double median = ms[std::size_t(frames / 2)];
    std::printf("busy frame: %zu items, %d triangles, %.2f ms median over %d frames\n", renderer->LastItems(),
                renderer->LastTriangles(), median, frames);
    EXPECT_GT(renderer->LastItems(), 350u);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Instrumented builds draw several times slower; the figure above is what to read there.
#else
    EXPECT_LT(median, 50.0);  // 5 ms alone here, 16 ms beside seven more: room for a loaded two-core machine
#endif
}

}  // namespace

TEST_F(Offscreen, TheWheelsSlotsLieWhereTheWheelCountsThem) {
    // Slot k of ten is the wedge at the top turned k widths clockwise (the wheel mechanism counts
    // slots so); every part of the wheel has a drawing.
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    for (const char* part :
         {"wheel.frame", "wheel.rim10", "wheel.hub", "wheel.pointer", "wheel.lose", "wheel.glow10"})
        world.CreateObject(part, &canvas).AddComponent<engine::Image>(part, engine::Vector2{0.5f, 0.5f});
    constexpr int kSlot = 3;
    engine::GameObject& wedge = world.CreateObject("Slot", &canvas);
    wedge.SetLocalPosition({0, -1, 0});
    wedge.SetLocalRotation(-36.0f * kSlot);
    auto& image = wedge.AddComponent<engine::Image>("wheel.slot10", engine::Vector2{4, 4});
    image.color = {1, 0, 0, 1};
    image.sortingOrder = 5;
    world.Frame(1.0 / 60.0);
    Save("wheel-slot.png");
    EXPECT_TRUE(unknown.empty()) << unknown.front();

    const auto px = Pixels();
    const auto at = [&](float degrees) {
        const float r = degrees * 3.14159265f / 180.0f;
        const engine::Vector2 p =
            world.Camera().WorldToScreenPoint({1.4f * std::cos(r), -1 + 1.4f * std::sin(r), 0});
        return px[std::size_t(int(p.y) * width + int(p.x))];
    };
    const auto red = [](std::uint32_t c) { return int((c >> 16) & 0xFF) > 2 * int((c >> 8) & 0xFF) + 40; };
    EXPECT_TRUE(red(at(90.0f - 36.0f * kSlot)));        // the slot's middle
    EXPECT_TRUE(red(at(90.0f - 36.0f * kSlot + 15)));   // within its width
    EXPECT_FALSE(red(at(90.0f - 36.0f * kSlot + 25)));  // the next slot's place
    EXPECT_FALSE(red(at(90.0f)));                       // slot 0's place
}
