// Every look the game names has a drawing. Each scene of the scene table is built off-screen and
// drawn a frame; every look and sprite name it holds (templates and hidden panels included, so a
// bullet or a popup that shows only later counts) must be one a painter draws, and the look book
// must have reported none. The names gathered this way are then drawn one by one, each of which
// must cover its box with a shaded shape of its own.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/art/LookBook.h"
#include "tests/support/DrawnWorld.h"

namespace {

constexpr int kWidth = DrawnWorld::kWidth;

// A world drawn by the software renderer, collecting what the look book reports.
struct Offscreen : DrawnWorld {
    std::vector<std::string> reported;

    Offscreen() {
        renderer->Looks().OnUnknown([this](std::string_view name) { reported.emplace_back(name); });
    }
};

// Every look name below `o` (with `sprites`, the UI's sprite names too), with the object that
// names it.
void Gather(const engine::GameObject& o, std::map<std::string, std::string>& names, bool sprites = true) {
    if (const auto* look = o.GetComponent<engine::Look>(); look && !look->look.empty())
        names.emplace(look->look, o.Name());
    if (const auto* image = o.GetComponent<engine::Image>(); sprites && image && !image->sprite.empty())
        names.emplace(image->sprite, o.Name());
    for (const engine::GameObject* child : o.Children()) Gather(*child, names, sprites);
}

// The world looks of every scene (the UI's sprites are drawn in their own boxes, checked by the
// widget tests), each with "scene: object" where it was first met.
std::map<std::string, std::string> GameWorldLooks() {
    std::map<std::string, std::string> all;
    for (const SceneEntry& entry : SceneTable()) {
        engine::World world;
        RegisterScenes(world.Scenes());
        StartScene(world, entry.name);
        world.Frame(1.0 / 60);
        std::map<std::string, std::string> names;
        for (const engine::GameObject* root : world.Roots()) Gather(*root, names, false);
        for (const auto& [name, object] : names) all.emplace(name, entry.name + ": " + object);
    }
    return all;
}

TEST(EveryLook, EachSceneDrawsAFrameWithADrawingForEveryLookItNames) {
    for (const SceneEntry& entry : SceneTable()) {
        SCOPED_TRACE(entry.name);
        Offscreen off;
        RegisterScenes(off.world.Scenes());
        StartScene(off.world, entry.name);
        for (int i = 0; i < 3; ++i) off.world.Frame(1.0 / 60);
        EXPECT_TRUE(off.reported.empty()) << "drawn without a drawing: " << off.reported.front();
        std::map<std::string, std::string> names;
        for (const engine::GameObject* root : off.world.Roots()) Gather(*root, names);
        EXPECT_FALSE(names.empty()) << "a scene without a look: the gathering missed them";
        for (const auto& [name, object] : names)
            EXPECT_TRUE(off.renderer->Looks().Knows(name))
                << "\"" << name << "\" on " << object << ": " << art::LookBook::Describe(name);
    }
}

// The look book knows the shapes the game names only by what its painters claim: a painter that
// claimed a whole family would draw a misspelt variant as some other look, unreported.
TEST(EveryLook, AMisspeltVariantOfAKnownFamilyIsUnknownAndNamedByFamilyAndVariant) {
    art::LookBook book;
    for (const char* known : {"icon.close", "icon.home", "button.green", "switch.on", "badge.lock", "coin"})
        EXPECT_TRUE(book.Knows(known)) << known;
    std::vector<std::string> reported;
    book.OnUnknown([&](std::string_view name) { reported.emplace_back(name); });
    for (const char* typo : {"icon.clsoe", "button.gren", "switch.of", "badge.lokc", "coins", "iconclose"})
        EXPECT_FALSE(book.Knows(typo)) << typo;
    EXPECT_EQ(reported, (std::vector<std::string>{"icon.clsoe", "button.gren", "switch.of", "badge.lokc",
                                                  "coins", "iconclose"}));
    EXPECT_EQ(art::LookBook::Describe("icon.clsoe"), "family \"icon\", variant \"clsoe\"");
    EXPECT_EQ(art::LookBook::Describe("bullet.enemy.eg"), "family \"bullet\", variant \"enemy.eg\"");
    EXPECT_EQ(art::LookBook::Describe("coins"), "family \"coins\", no variant");
}

// Each world look the game names, drawn alone in a cell of a grid, covers a good part of its cell in
// more than a flat colour (bars and flat panels are flat boxes their template colours).
TEST(EveryLook, EveryLookTheGameNamesDrawsAShapeOfItsOwn) {
    const std::map<std::string, std::string> names = GameWorldLooks();
    ASSERT_GT(names.size(), 40u) << "the gathering missed the game's looks";
    std::vector<std::string> list;
    for (const auto& entry : names) list.push_back(entry.first);

    constexpr std::size_t kPerPage = 35;  // 5 columns of 7
    for (std::size_t first = 0; first < list.size(); first += kPerPage) {
        Offscreen off;
        std::vector<engine::Vector3> spots;
        const std::size_t end = std::min(list.size(), first + kPerPage);
        for (std::size_t i = first; i < end; ++i) {
            const std::size_t k = i - first;
            const engine::Vector3 at{-2.6f + float(k % 5) * 1.3f, 5.0f - float(k / 5) * 1.6f, 0};
            spots.push_back(at);
            engine::GameObject& o = off.world.CreateObject(list[i]);
            o.SetPosition(at);
            o.AddComponent<engine::Look>(list[i], 1.0f);
        }
        off.Frames(12);  // effects are drawn from their age
        off.SaveToGallery("every-look-" + std::to_string(first / kPerPage) + ".png");
        const std::uint32_t* px = off.surface.Pixels();
        const std::uint32_t space = px[0] & 0xFFFFFF;
        for (std::size_t i = first; i < end; ++i) {
            const std::string& name = list[i];
            const engine::Vector3 c = spots[i - first];
            const engine::Vector2 a = off.world.Camera().WorldToScreenPoint({c.x - 0.5f, c.y + 0.5f, 0});
            const engine::Vector2 b = off.world.Camera().WorldToScreenPoint({c.x + 0.5f, c.y - 0.5f, 0});
            int changed = 0, cells = 0;
            std::set<std::uint32_t> colours;
            for (int y = int(a.y); y < int(b.y); ++y)
                for (int x = int(a.x); x < int(b.x); ++x) {
                    const std::uint32_t p = px[std::size_t(y * kWidth + x)] & 0xFFFFFF;
                    changed += p != space;
                    colours.insert(p & 0xF0F0F0);
                    ++cells;
                }
            EXPECT_GE(changed, cells / 25) << name << " (" << names.at(name) << ")";
            const bool flat = name.starts_with("bar.") || name == "panel.shade";
            if (!flat) {
                EXPECT_GE(colours.size(), 4u) << name << " (" << names.at(name) << ")";
            }
        }
        EXPECT_TRUE(off.reported.empty()) << off.reported.front();
    }
}

}  // namespace

namespace {
// The keys' focus, which no component names (the draw list adds it), has a drawing of its own.
TEST(EveryLook, TheKeysFocusIsDrawn) {
    Offscreen o;
    engine::GameObject& canvas = o.world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& b = o.world.CreateObject("Button", &canvas);
    auto& button = b.AddComponent<engine::Button>();
    o.world.Frame(0.02);
    engine::Button::Focus(o.world, &button);
    o.world.Frame(0.02);
    EXPECT_TRUE(o.renderer->Looks().Knows(engine::kFocusSprite));
    EXPECT_TRUE(o.reported.empty()) << o.reported.front();
}
}  // namespace
