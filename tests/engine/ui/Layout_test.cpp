/*
 * Checks how rectangles are placed, from the plain arithmetic up to whole canvases. The first
 * tests feed anchors and paddings a fixed parent and compare the result; the later ones build
 * objects in a World, run LayoutNow or a frame, and read back positions, sizes and parent-space
 * rectangles. Stacks, grids, safe areas and scroll content are covered in turn, along with what
 * makes a layout run again. Changes to a rectangle or group show up in the results only after that
 * layout pass, so each test runs one between a change and its expectations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Align;
using engine::Anchoring;
using engine::Padding;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Compares edge by edge within 1e-4 units, since the expected values come from float sums. The
// checks are non-fatal, so a wrong edge does not hide the others, and `what` tells which table row
// failed.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.minX, want.minX, 1e-4f) << what;
    EXPECT_NEAR(got.minY, want.minY, 1e-4f) << what;
    EXPECT_NEAR(got.maxX, want.maxX, 1e-4f) << what;
    EXPECT_NEAR(got.maxY, want.maxY, 1e-4f) << what;
}

// A parent 10 wide and 6 tall whose bottom-left corner is at (0, 0).
constexpr Rect kParent{0, 0, 10, 6};

// The values are lower anchor, upper anchor, pivot, size and offset. Size is added to the span
// between the anchors, so with point anchors it is the whole size, and when stretched a negative
// size is a margin: -1 across a parent 10 wide gives 9, from 0.5 to 9.5. The pivot is the point of
// the rectangle that sits on the anchor: width 4 with pivot 0.25 at x = 0 runs from -1 to 3. A
// size of -12 would make the width -2, which becomes zero at x = 5.
TEST(Anchoring, PlacesByAnchorsPivotSizeAndOffset) {
    struct Case {
        const char* what;
        Anchoring a;
        Rect want;
    };
    const Case cases[] = {
        {"centre, point anchors", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {2, 1}, {}}, {4, 2.5f, 6, 3.5f}},
        {"top-right corner, pivot at the corner",
         {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {-0.5f, -0.25f}},
         {7.5f, 4.75f, 9.5f, 5.75f}},
        {"bottom-left pivot at the centre anchor",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2, 1}, {}},
         {5, 3, 7, 4}},
        {"pivot 0.25 at the left edge", {{0, 0.5f}, {0, 0.5f}, {0.25f, 0.5f}, {4, 2}, {}}, {-1, 2, 3, 4}},
        {"stretched across, fixed height at the top",
         {{0, 1}, {1, 1}, {0.5f, 1}, {-1, 1}, {}},
         {0.5f, 5, 9.5f, 6}},
        {"stretched both ways with a size added",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {2, 2}, {}},
         {-1, -1, 11, 7}},
        {"stretched between anchors 0.2 and 0.6", {{0.2f, 0}, {0.6f, 1}, {0.5f, 0.5f}, {}, {}}, {2, 0, 6, 6}},
        {"margins wider than the parent collapse",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-12, -1}, {}},
         {5, 0.5f, 5, 5.5f}},
    };
    for (const Case& c : cases) ExpectRect(c.a.Place(kParent), c.want, c.what);
}

// Padding is given as left, top, right, bottom, while Rect has its lower corner first. So {2, 0.5,
// 1, 3} in a 10 × 6 parent gives minX 2, minY 3, maxX 10 - 1 = 9 and maxY 6 - 0.5 = 5.5.
TEST(Anchoring, StretchKeepsEachMarginAndDockHangsFromAPoint) {
    engine::World world;
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& o = world.CreateObject("Box", &canvas);
    auto& rect = o.AddComponent<RectTransform>();
    struct Case {
        const char* what;
        Padding margins;
        Rect want;
    };
    const Case cases[] = {
        {"even", Padding::All(1), {1, 1, 9, 5}},
        {"left 2, top 0.5, right 1, bottom 3", {2, 0.5f, 1, 3}, {2, 3, 9, 5.5f}},
        {"none", {}, kParent},
    };
    for (const Case& c : cases) ExpectRect(rect.Stretch(c.margins).Anchors().Place(kParent), c.want, c.what);

    // The rectangle is still stretched from the loop, so Dock has to bring both anchors back to
    // one point for the size to mean 2 × 2 again. It hangs the rectangle by the matching corner:
    // the top left lands at (0 + 0.5, 6 - 0.5).
    rect.SetSize({2, 2}).Dock({0, 1}, {0.5f, -0.5f});
    ExpectRect(rect.Anchors().Place(kParent), {0.5f, 3.5f, 2.5f, 5.5f}, "docked top-left");
}

// In the second case the height runs from 4 up to 6 - 4 = 2, which is inverted, so both edges
// become the middle, 3. The width still has room and stays 4 to 6.
TEST(Padding, InsideShrinksAndNeverInverts) {
    ExpectRect(Padding{1, 2, 3, 0.5f}.Inside(kParent), {1, 0.5f, 7, 4}, "uneven");
    ExpectRect(Padding::All(4).Inside(kParent), {4, 3, 6, 3}, "over-padded height collapses to its middle");
}

// A canvas over the play area with helpers to hang rectangles on it.
class Layout : public ::testing::Test {
protected:
    Layout() {
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // The object gets its RectTransform here, which R() counts on: R() dereferences the component
    // without a check.
    engine::GameObject& Box(std::string_view name, engine::GameObject& parent, Vector2 size) {
        auto& o = world.CreateObject(name, &parent);
        o.AddComponent<RectTransform>(size);
        return o;
    }
    static RectTransform& R(engine::GameObject& o) { return *o.GetComponent<RectTransform>(); }
    // A group object of `size` at the canvas's centre.
    template <class Group, class... Args>
    Group& MakeGroup(Vector2 size, Args&&... args) {
        auto& o = Box("Group", *canvas, size);
        return o.AddComponent<Group>(std::forward<Args>(args)...);
    }
    // Makes the children in the order of `sizes`, which is the order the stacks place them in.
    // Names are numbered from Item0 in each call, so they can repeat under different parents.
    std::vector<engine::GameObject*> Children(engine::GameObject& parent, std::vector<Vector2> sizes) {
        std::vector<engine::GameObject*> out;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            out.push_back(&Box("Item" + std::to_string(i), parent, sizes[i]));
        return out;
    }

    engine::World world;
    engine::GameObject* canvas = nullptr;
};

TEST_F(Layout, RectDrivesPositionAndWidgetSizes) {
    // The play area: x within ±3.4, y within ±kHalfHeight.
    const float top = engine::Camera::kHalfHeight;
    auto& panel = Box("Panel", *canvas, {4, 3});
    panel.AddComponent<engine::Image>();
    panel.AddComponent<engine::Button>();
    // Hung by its top-right corner, so the centre ends up half the panel's size further in: x =
    // 3.4 - 0.2 - 2 = 1.2.
    R(panel).Dock({1, 1}, {-0.2f, -0.3f});
    auto& caption = Box("Caption", panel, {2, 0.5f});
    auto& label = caption.AddComponent<engine::Label>("Hi");
    label.align = engine::TextAlign::Left;
    R(caption).Dock({0, 0.5f}, {0.25f, 0});
    // Layout replaces the x and y set here and leaves z alone, so a depth chosen by hand survives.
    panel.SetLocalPosition({0, 0, -1});  // z is the object's own
    world.LayoutNow();

    EXPECT_NEAR(panel.LocalPosition().x, 3.4f - 0.2f - 2, 1e-5f);
    EXPECT_NEAR(panel.LocalPosition().y, top - 0.3f - 1.5f, 1e-5f);
    EXPECT_EQ(panel.LocalPosition().z, -1);
    EXPECT_EQ(panel.GetComponent<engine::Image>()->size, (Vector2{4, 3}));
    EXPECT_EQ(panel.GetComponent<engine::Button>()->size, (Vector2{4, 3}));
    // Left-aligned text starts at the rectangle's left edge, 0.25 in from the panel's.
    EXPECT_NEAR(caption.LocalPosition().x, -2 + 0.25f, 1e-5f);
    EXPECT_NEAR(caption.LocalPosition().y, 0, 1e-5f);
    // With left alignment the object's position is the left edge of the text and not the centre of
    // the rectangle. The local rectangle therefore starts at x = 0; a centred one would run from
    // -1 to 1.
    ExpectRect(R(caption).LocalRect(), {0, -0.25f, 2, 0.25f}, "a label's rectangle starts at its text");
}

TEST(LayoutGroups, StacksPlaceChildrenInOrder) {
    struct Case {
        const char* what;
        bool vertical;
        Padding padding;
        float spacing;
        Align main, cross;
        bool stretch;
        // For the padded vertical case the room in y is -3 + 1 = -2 to 3 - 0.5 = 2.5. The block is
        // 1 + 0.5 + 2 = 3.5 tall and aligned to the end, so the last child stands on -2 and the
        // others build upwards: -2 to 0, 0 to 0.5, 0.5 to 1.5. The first child stays on top
        // whatever the alignment. Across a row, Align::Start means the top; stretching gives the
        // children the full inner width, here -2 to 2.
        std::vector<Rect> want;  // of the three children 1 × 1, 2 × 0.5 and 0.5 × 2, in the group's space
    };
    // The group is 6 × 6, centred: its space runs from -3 to 3 each way.
    const Case cases[] = {
        {"vertical, from the top, centred across",
         true,
         {},
         0.5f,
         Align::Start,
         Align::Center,
         false,
         {{-0.5f, 2, 0.5f, 3}, {-1, 1, 1, 1.5f}, {-0.25f, -1.5f, 0.25f, 0.5f}}},
        {"vertical with padding, at the end, right-aligned",
         true,
         {0.5f, 0.5f, 0.25f, 1},
         0,
         Align::End,
         Align::End,
         false,
         {{1.75f, 0.5f, 2.75f, 1.5f}, {0.75f, 0, 2.75f, 0.5f}, {2.25f, -2, 2.75f, 0}}},
        {"vertical, stretched across, centred block",
         true,
         Padding::All(1),
         0,
         Align::Center,
         Align::Start,
         true,
         {{-2, 0.75f, 2, 1.75f}, {-2, 0.25f, 2, 0.75f}, {-2, -1.75f, 2, 0.25f}}},
        {"horizontal, from the left, top-aligned",
         false,
         {},
         0.5f,
         Align::Start,
         Align::Start,
         false,
         {{-3, 2, -2, 3}, {-1.5f, 2.5f, 0.5f, 3}, {1, 1, 1.5f, 3}}},
        {"horizontal, centred both ways",
         false,
         {},
         0,
         Align::Center,
         Align::Center,
         false,
         {{-1.75f, -0.5f, -0.75f, 0.5f}, {-0.75f, -0.25f, 1.25f, 0.25f}, {1.25f, -1, 1.75f, 1}}},
    };
    // Each case gets a world of its own, so a group never carries two stacks or settings from the
    // case before.
    for (const Case& c : cases) {
        engine::World w;
        auto& root = w.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>();
        auto& group = w.CreateObject("Group", &root);
        group.AddComponent<RectTransform>(Vector2{6, 6});
        const Vector2 sizes[] = {{1, 1}, {2, 0.5f}, {0.5f, 2}};
        std::vector<engine::GameObject*> items;
        for (int i = 0; i < 3; ++i) {
            auto& item = w.CreateObject("Item" + std::to_string(i), &group);
            item.AddComponent<RectTransform>(sizes[i]);
            items.push_back(&item);
        }
        if (c.vertical)
            group.AddComponent<engine::VerticalStack>(c.spacing)
                .SetPadding(c.padding)
                .SetMainAlign(c.main)
                .SetCrossAlign(c.cross)
                .SetStretchChildren(c.stretch);
        else
            group.AddComponent<engine::HorizontalStack>(c.spacing)
                .SetPadding(c.padding)
                .SetMainAlign(c.main)
                .SetCrossAlign(c.cross)
                .SetStretchChildren(c.stretch);
        w.LayoutNow();
        for (std::size_t i = 0; i < 3; ++i)
            ExpectRect(items[i]->GetComponent<RectTransform>()->ParentRect(), c.want[i],
                       std::string(c.what) + ", child " + std::to_string(i));
    }
}

TEST_F(Layout, HiddenOrIgnoredChildrenLeaveNoGap) {
    auto& stack = MakeGroup<engine::VerticalStack>({4, 6}, 0.5f);
    auto items = Children(stack.Object(), {{1, 1}, {1, 1}, {1, 1}});
    world.Frame(1.0 / 60);
    // The group's top is at 3 and each child takes 1 plus 0.5 of spacing, so the centre of child i
    // is at 3 - 0.5 - 1.5i: -0.5 for the third. With one child hidden, both its height and its
    // spacing go, and the third moves to 1.
    EXPECT_NEAR(items[2]->LocalPosition().y, 3 - 0.5f - 2 * 1.5f, 1e-5f);

    items[1]->SetActive(false);
    world.Frame(1.0 / 60);
    EXPECT_NEAR(items[2]->LocalPosition().y, 3 - 0.5f - 1.5f, 1e-5f)
        << "moved up into the hidden one's place";

    items[1]->SetActive(true);
    // The ignored child still belongs to the group and is placed against its rectangle: the right
    // edge is at 2, so the centre of a child 1 wide is at 1.5.
    R(*items[0]).SetIgnoreLayout(true).Dock({1, 1});
    world.Frame(1.0 / 60);
    EXPECT_NEAR(items[1]->LocalPosition().y, 2.5f, 1e-5f) << "the ignored child takes no room";
    EXPECT_NEAR(items[0]->LocalPosition().x, 1.5f, 1e-5f) << "and is placed by its own anchors";
}

// A cell and its gap take 2 units across. Three columns need 3 × 1.5 + 2 × 0.5 = 5.5 of the 6
// available, and a fourth would need 7.5, so zero columns gives three, and the seventh child
// (index 6) starts row 2. A fixed count is kept even when it does not fit: four right-aligned
// columns begin at 3 - 7.5 = -4.5, past the padding. With two children the block is only two cells
// wide, 3.5, so centring starts it at -1.75.
TEST(LayoutGroups, GridFillsRowsFromTheTopLeft) {
    struct Case {
        const char* what;
        int columns;
        Align align;
        int children;
        int col, row;     // where the last child lands
        float blockLeft;  // left edge of the block of cells
        float fitted;     // height with fitting
    };
    // Group width 7 with padding 0.5: 6 of room; cells 1.5 × 1 with spacing 0.5 × 0.25.
    const Case cases[] = {
        {"as many columns as fit: 3", 0, Align::Center, 7, 0, 2, -2.75f, 1 + 3 + 2 * 0.25f},
        {"two fixed columns, left", 2, Align::Start, 5, 0, 2, -3.0f, 1 + 3 + 2 * 0.25f},
        {"fewer children than columns, centred", 0, Align::Center, 2, 1, 0, -1.75f, 1 + 1},
        {"four columns, right", 4, Align::End, 4, 3, 0, 3 - 4 * 1.5f - 3 * 0.5f, 1 + 1},
        {"empty", 0, Align::Center, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        engine::World w;
        auto& root = w.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>();
        auto& group = w.CreateObject("Grid", &root);
        group.AddComponent<RectTransform>(Vector2{7, 10});
        auto& grid = group.AddComponent<engine::GridLayout>(Vector2{1.5f, 1}, c.columns);
        grid.SetSpacing({0.5f, 0.25f}).SetPadding(Padding::All(0.5f)).SetMainAlign(c.align);
        engine::GameObject* last = nullptr;
        for (int i = 0; i < c.children; ++i) last = &w.CreateObject("Cell" + std::to_string(i), &group);
        // The cells are given no size of their own; the grid's 1.5 × 1 is what the expectation
        // below finds.
        for (engine::GameObject* cell : group.Children()) cell->AddComponent<RectTransform>();
        w.LayoutNow();
        // The empty grid has no last cell to look at, and only its fitted height is checked: the
        // two paddings, 0.5 + 0.5 = 1.
        if (last) {
            const Rect r = last->GetComponent<RectTransform>()->ParentRect();
            // Columns are 1.5 + 0.5 = 2 apart and rows 1 + 0.25 = 1.25. The first row's top is
            // half the group's height less the padding, 5 - 0.5 = 4.5.
            const float x = c.blockLeft + float(c.col) * 2, top = 4.5f - float(c.row) * 1.25f;
            ExpectRect(r, {x, top - 1, x + 1.5f, top}, c.what);
        }
        // Fitting is switched on only after the cell was checked: it changes the group's height,
        // and the cell positions above are worked out for a height of 10.
        grid.SetFitContent(true);
        w.LayoutNow();
        EXPECT_NEAR(group.GetComponent<RectTransform>()->LaidOutSize().y, c.fitted, 1e-5f) << c.what;
    }
}

TEST_F(Layout, FittingStacksSizeToTheirChildrenAndNest) {
    // A column of two rows; each row fits its buttons' width, the column fits the rows' height.
    auto& column = MakeGroup<engine::VerticalStack>({5, 0}, 0.2f);
    column.SetPadding(Padding::All(0.1f)).SetFitContent(true);
    R(column.Object()).Dock({0.5f, 1});  // hangs from the top of the play area
    // The zero width is a placeholder that fitting replaces with 1 + 0.5 + 2 = 3.5. Fitting works
    // along the stack's own direction, so the row keeps the height of 1 given here, and the column
    // counts it.
    auto& row1 = Box("Row1", column.Object(), {0, 1});
    row1.AddComponent<engine::HorizontalStack>(0.5f).SetFitContent(true);
    Children(row1, {{1, 1}, {2, 1}});
    // A plain rectangle without a group: the column takes its own height of 0.6, for a total of
    // 0.1 + 1 + 0.2 + 0.6 + 0.1 = 2. Once it is hidden, its height and the 0.2 of spacing both go,
    // leaving 1.2.
    auto& row2 = Box("Row2", column.Object(), {0, 0.6f});
    world.LayoutNow();

    EXPECT_NEAR(R(row1).LaidOutSize().x, 3.5f, 1e-5f);
    EXPECT_NEAR(R(column.Object()).LaidOutSize().y, 0.1f + 1 + 0.2f + 0.6f + 0.1f, 1e-5f);
    EXPECT_NEAR(R(column.Object()).ParentRect().maxY, engine::Camera::kHalfHeight, 1e-5f)
        << "grows downwards";

    row2.SetActive(false);
    world.Frame(1.0 / 60);
    EXPECT_NEAR(R(column.Object()).LaidOutSize().y, 0.1f + 1 + 0.1f, 1e-5f);
}

TEST_F(Layout, RunsOnlyWhenSomethingChanged) {
    auto& stack = MakeGroup<engine::VerticalStack>({4, 6});
    auto items = Children(stack.Object(), {{1, 1}, {1, 1}});
    world.Frame(1.0 / 60);
    // The count is read after the first frame, which has to lay out the new objects, so that later
    // frames can be compared with a settled state.
    const auto settled = world.LayoutCount();
    for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60);
    EXPECT_EQ(world.LayoutCount(), settled) << "a still screen is not laid out again";

    R(*items[0]).SetSize({1, 1});  // the same size: nothing changed
    world.Frame(1.0 / 60);
    EXPECT_EQ(world.LayoutCount(), settled);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a size",
         [&] {
             R(*items[0]).SetSize({1, 2});
         }},
        {"a group's spacing", [&] { stack.SetSpacing(0.3f); }},
        {"a child hidden", [&] { items[1]->SetActive(false); }},
        {"the screen's size", [&] { world.Camera().SetScreenSize(1080, 1920); }},
        {"the screen's insets",
         [&] {
             // 1080 × 1920 has the same shape as 540 × 960, so there are no bars to absorb the
             // inset and 40 pixels at the top cut straight into the play area.
             world.Camera().SetSafeInsets({0, 40, 0, 0});
         }},
    };
    // The changes pile up in table order: the spacing is changed while both children are still
    // shown, before one is hidden. Two frames must add exactly one layout, so the first has to
    // notice the change and the second shows that laying out does not itself ask for another pass.
    for (const Change& c : changes) {
        const auto before = world.LayoutCount();
        c.make();
        world.Frame(1.0 / 60);
        world.Frame(1.0 / 60);
        EXPECT_EQ(world.LayoutCount(), before + 1) << c.what;
    }
}

// Moving a laid-out piece to another parent lays it out there in the next frame, and the stack it
// left closes up over it.
TEST_F(Layout, AMovedRectangleIsLaidOutInItsNewParent) {
    auto& left = Box("Left", *canvas, {2, 4});
    R(left).Dock({0, 0.5f});
    left.AddComponent<engine::VerticalStack>();
    auto& right = Box("Right", *canvas, {2, 4});
    R(right).Dock({1, 0.5f});
    right.AddComponent<engine::VerticalStack>();
    auto items = Children(left, {{1, 1}, {1, 1}});
    world.Frame(1.0 / 60);
    items[0]->SetParent(&right);
    world.Frame(1.0 / 60);

    // The first of the right stack: at its top, in the middle across.
    ExpectRect(R(*items[0]).ParentRect(), {-0.5f, 1, 0.5f, 2}, "moved into the right stack");
    // The rectangle in the parent's space would be the same in either stack, so the world position
    // is what shows that the item really sits in the right one. The stack is 4 tall, its top is 2
    // above its centre, and an item 1 tall is centred at 1.5.
    EXPECT_NEAR(items[0]->Position().x, right.Position().x, 1e-5f);
    EXPECT_NEAR(items[0]->Position().y, right.Position().y + 1.5f, 1e-5f);
    ExpectRect(R(*items[1]).ParentRect(), {-0.5f, 1, 0.5f, 2}, "the left stack closed up");
}

// Insets are pixels given as left, top, right, bottom and count from the screen's edges, not from
// the play area's. On a 540 × 1160 screen the bars are (1160 - 960) / 2 = 100 pixels each, so a
// top inset of 80 stays inside the bar, 150 reaches 50 into play, and the bottom's 30 changes
// nothing. Insets of 600 from both sides would cross over, and the safe width collapses to zero at
// the middle.
TEST(SafeArea, LeavesOutTheBarsAndTheInsets) {
    const float hw = engine::Camera::kHalfWidth, hh = engine::Camera::kHalfHeight;
    struct Case {
        const char* what;
        int width, height;
        engine::ScreenInsets insets;
        Rect screen, safe;
    };
    // 540 × 960 is the play area exactly: 540 / 6.8 pixels per unit.
    const float ppu = 540 / 6.8f;
    const Case cases[] = {
        {"the play area's own shape", 540, 960, {}, {-hw, -hh, hw, hh}, {-hw, -hh, hw, hh}},
        {"wider: bars left and right", 1080, 960, {}, {-2 * hw, -hh, 2 * hw, hh}, {-hw, -hh, hw, hh}},
        {"taller: bars top and bottom",
         540,
         1160,
         {},
         {-hw, -hh - 100 / ppu, hw, hh + 100 / ppu},
         {-hw, -hh, hw, hh}},
        {"a notch inside the top bar changes nothing",
         540,
         1160,
         {0, 80, 0, 0},
         {-hw, -hh - 100 / ppu, hw, hh + 100 / ppu},
         {-hw, -hh, hw, hh}},
        {"a notch reaching into play",
         540,
         1160,
         {0, 150, 0, 30},
         {-hw, -hh - 100 / ppu, hw, hh + 100 / ppu},
         {-hw, -hh, hw, hh - 50 / ppu}},
        {"rounded corners at the sides",
         540,
         960,
         {20, 0, 10, 0},
         {-hw, -hh, hw, hh},
         {-hw + 20 / ppu, -hh, hw - 10 / ppu, hh}},
        {"insets larger than the screen", 540, 960, {600, 0, 600, 0}, {-hw, -hh, hw, hh}, {0, -hh, 0, hh}},
    };
    for (const Case& c : cases) {
        engine::Camera camera;
        camera.SetScreenSize(c.width, c.height);
        camera.SetSafeInsets(c.insets);
        ExpectRect(camera.ScreenRect(), c.screen, std::string(c.what) + ": screen");
        ExpectRect(camera.SafeRect(), c.safe, std::string(c.what) + ": safe");
    }
}

TEST_F(Layout, FullScreenCanvasCoversTheWindowAndKeepsContentSafe) {
    world.Camera().SetScreenSize(1080, 960);  // bars left and right, each a play area wide
    auto& full = world.CreateObject("Overlay");
    full.AddComponent<engine::Canvas>().area = engine::CanvasArea::FullScreen;
    auto& dim = Box("Dim", full, {});
    // Stretch with no margins fills the canvas, and ignoring the safe area makes that the whole
    // screen. The close button keeps the default and is docked to the corner of the safe rectangle
    // instead.
    R(dim).Stretch().SetIgnoreSafeArea(true);
    auto& close = Box("CloseBtn", full, {1, 1});
    R(close).Dock({1, 1});
    auto& hud = Box("Hud", *canvas, {1, 1});
    R(hud).Dock({1, 1});
    world.Frame(1.0 / 60);

    const float hw = engine::Camera::kHalfWidth, hh = engine::Camera::kHalfHeight;
    ExpectRect(R(dim).ParentRect(), {-2 * hw, -hh, 2 * hw, hh}, "the backdrop covers the bars");
    ExpectRect(R(close).ParentRect(), {hw - 1, hh - 1, hw, hh}, "the button stays inside play");
    ExpectRect(R(hud).ParentRect(), {hw - 1, hh - 1, hw, hh}, "the play-box canvas is the play area");

    world.Camera().SetSafeInsets({0, 0, 0, 0});
    world.Camera().SetScreenSize(540, 1160);
    world.Camera().SetSafeInsets({0, 150, 0, 0});  // 50 pixels into play
    world.Frame(1.0 / 60);
    // The 150-pixel inset less the 100-pixel bar, in world units: 50 / 79.4, about 0.63. The
    // backdrop is measured the other way, 100 pixels above the play area to the screen's top.
    const float notch = 50 / (540 / 6.8f);
    EXPECT_NEAR(R(close).ParentRect().maxY, hh - notch, 1e-4f);
    EXPECT_NEAR(R(hud).ParentRect().maxY, hh - notch, 1e-4f) << "the HUD moves below the notch too";
    EXPECT_NEAR(R(dim).ParentRect().maxY, hh + 100 / (540 / 6.8f), 1e-4f);
}

TEST_F(Layout, ScrollContentFollowsItsChildren) {
    auto& viewObject = Box("View", *canvas, {6, 4});
    auto& view = viewObject.AddComponent<engine::ScrollView>();
    auto& content = Box("Content", viewObject, {});
    // Stretched across the view and hung by its top edge, so content that grows with its children
    // does so downwards.
    R(content).SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1});
    content.AddComponent<engine::VerticalStack>(0.5f)
        .SetPadding(Padding::All(0.25f))
        .SetFitContent(true)
        .SetStretchChildren(true);
    auto items = Children(content, {{0, 1}, {0, 1}, {0, 1}});
    world.Frame(1.0 / 60);

    EXPECT_EQ(view.viewport, (Vector2{6, 4}));
    EXPECT_NEAR(view.contentHeight, 0.25f + 3 + 1 + 0.25f, 1e-5f);
    // The position is the content's centre although its pivot is the top edge. The height is 0.25
    // + 3 + 2 × 0.5 + 0.25 = 4.5 in a view 4 tall, so with the tops level the centre is at (4 -
    // 4.5) / 2 = -0.25.
    EXPECT_NEAR(content.LocalPosition().y, (4 - view.contentHeight) / 2, 1e-5f) << "starts at the top";
    EXPECT_NEAR(items[0]->GetComponent<RectTransform>()->LaidOutSize().x, 5.5f, 1e-5f) << "stretched across";
    EXPECT_FLOAT_EQ(view.NormalizedPosition(), 1);

    // Position 1 is the top and 0 the bottom. Scrolling down lifts the content by the 0.5 that
    // does not fit, so its top edge goes from 2 to 2.5. A fourth item makes it 6 tall; the edge
    // has to stay at 2.5, which means the centre moves down even though nothing was scrolled.
    view.ScrollTo(0);  // at the bottom
    const float topEdge = content.LocalPosition().y + view.contentHeight / 2;
    Box("Item3", content, {0, 1});
    world.Frame(1.0 / 60);
    EXPECT_NEAR(view.contentHeight, 0.5f + 4 + 1.5f, 1e-5f);
    EXPECT_NEAR(content.LocalPosition().y + view.contentHeight / 2, topEdge, 1e-5f)
        << "what was shown stays in place as the list grows below it";

    // Only Item3 is left, so the height is 0.25 + 1 + 0.25 = 1.5. That is less than the view's 4,
    // so the earlier scroll offset is dropped and the centre sits at 1.25, with the top edge back
    // at 2.
    for (int i = 0; i < 3; ++i) items[std::size_t(i)]->SetActive(false);
    world.Frame(1.0 / 60);
    EXPECT_NEAR(view.contentHeight, 1.5f, 1e-5f);
    EXPECT_NEAR(content.LocalPosition().y, (4 - 1.5f) / 2, 1e-5f)
        << "content shorter than the view sits at the top";
}

}  // namespace
