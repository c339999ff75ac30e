#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

LayoutGroup* GroupOf(const GameObject& o) {
    LayoutGroup* g = o.GetComponent<LayoutGroup>();
    return g && g->Enabled() ? g : nullptr;
}

RectTransform* RectOf(const GameObject& o) {
    RectTransform* r = o.GetComponent<RectTransform>();
    return r && r->Enabled() ? r : nullptr;
}

// Placed by its parent's group: active itself, with a rectangle that takes part.
bool InGroup(const GameObject& child) {
    const RectTransform* r = RectOf(child);
    return r && !r->IgnoresLayout() && child.ActiveSelf();
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Where a block of `length` starts (its top or left edge) in [lo, hi]; `fromTop` flips the axis.
float BlockStart(Align align, float lo, float hi, float length, bool fromTop) {
    const float room = (hi - lo) - length;
    const float lead = align == Align::Start ? 0.0f : align == Align::Center ? room / 2 : room;
    return fromTop ? hi - lead : lo + lead;
}

}  // namespace

// The pass itself; a class so that it may write RectTransform's results.
class LayoutPass {
public:
    explicit LayoutPass(World& world)
        : camera_(world.Camera()), members_(Scratch<GameObject*>()), sizes_(Scratch<Vector2>()) {}

    void LayCanvas(GameObject& root, const Canvas& canvas) {
        const Vector2 at = root.Position();
        const Rect full = canvas.FullRect(camera_).Shifted({-at.x, -at.y});
        const Rect safe = canvas.SafeRect(camera_).Shifted({-at.x, -at.y});
        Children(root, full, safe);
    }

private:
    // Lays out the children of `o`, whose own rectangle in its local space is `area` (`safe` is the
    // part its children keep to; the same except on a canvas).
    void Children(GameObject& o, const Rect& area, const Rect& safe) {
        LayoutGroup* group = GroupOf(o);
        if (group) Arrange(o, *group, area);
        ScrollView* scroll = o.GetComponent<ScrollView>();
        GameObject* content = scroll ? scroll->Content() : nullptr;
        for (GameObject* child : o.Children()) {
            RectTransform* rect = RectOf(*child);
            if (rect && !(group && InGroup(*child))) {
                if (child == content) {
                    const Vector2 v = scroll->viewport;
                    PlaceContent(*child, *rect, *scroll, {-v.x / 2, -v.y / 2, v.x / 2, v.y / 2});
                } else {
                    const Rect& parent = rect->IgnoresSafeArea() ? area : safe;
                    Apply(*child, *rect, Fitted(*child, *rect, parent));
                }
            }
            const Rect inner = rect ? rect->LocalRect() : Rect{};
            Children(*child, inner, inner);
        }
    }

    // The anchored rectangle, with a fitting group's size along its axis taken from its children.
    Rect Fitted(const GameObject& o, const RectTransform& rect, const Rect& parent) {
        Rect r = rect.Anchors().Place(parent);
        const LayoutGroup* group = GroupOf(o);
        if (!group || !group->FitsContent()) return r;
        Anchoring a = rect.Anchors();
        const bool vertical = group->Vertical();
        const float length = FitLength(o, *group, vertical ? r.Width() : r.Height());
        if (vertical) {
            a.anchorMin.y = a.anchorMax.y = Lerp(a.anchorMin.y, a.anchorMax.y, a.pivot.y);
            a.size.y = length;
        } else {
            a.anchorMin.x = a.anchorMax.x = Lerp(a.anchorMin.x, a.anchorMax.x, a.pivot.x);
            a.size.x = length;
        }
        return a.Place(parent);
    }

    // A child's size in a group: its own, or its fitted length when it is a fitting group itself.
    Vector2 Preferred(const GameObject& o, const RectTransform& rect, float crossRoom) {
        Vector2 s = rect.Size();
        const LayoutGroup* group = GroupOf(o);
        if (group && group->FitsContent()) {
            if (group->Vertical())
                s.y = FitLength(o, *group, crossRoom > 0 ? crossRoom : s.x);
            else
                s.x = FitLength(o, *group, crossRoom > 0 ? crossRoom : s.y);
        }
        return s;
    }

    // The fitted length of a group along its axis, `cross` being its size the other way.
    float FitLength(const GameObject& o, const LayoutGroup& group, float cross) {
        const Padding p = group.GetPadding();
        if (const auto* grid = dynamic_cast<const GridLayout*>(&group)) {
            const int n = CountInGroup(o);
            const int columns = grid->ColumnsFor(cross - p.left - p.right);
            const int rows = (n + columns - 1) / columns;
            const float cells =
                rows > 0 ? float(rows) * grid->CellSize().y + float(rows - 1) * grid->CellSpacing().y : 0;
            return p.top + p.bottom + cells;
        }
        const bool vertical = group.Vertical();
        const float crossRoom =
            group.StretchesChildren() ? cross - (vertical ? p.left + p.right : p.top + p.bottom) : 0;
        float length = 0;
        int n = 0;
        for (const GameObject* child : o.Children()) {
            if (!InGroup(*child)) continue;
            const Vector2 s = Preferred(*child, *RectOf(*child), crossRoom);
            length += vertical ? s.y : s.x;
            ++n;
        }
        if (n > 1) length += float(n - 1) * group.Spacing();
        return length + (vertical ? p.top + p.bottom : p.left + p.right);
    }

    static int CountInGroup(const GameObject& o) {
        int n = 0;
        for (const GameObject* child : o.Children()) n += InGroup(*child) ? 1 : 0;
        return n;
    }

    void Arrange(GameObject& o, const LayoutGroup& group, const Rect& area) {
        const Rect box = group.GetPadding().Inside(area);
        if (const auto* grid = dynamic_cast<const GridLayout*>(&group)) {
            ArrangeGrid(o, *grid, box);
            return;
        }
        const bool vertical = group.Vertical();
        const float crossRoom = vertical ? box.Width() : box.Height();
        // The lists are stacks kept from pass to pass: this group's entries follow those of the groups
        // it is laid out within, and placing a child may lay out groups below it on top of them.
        const std::size_t base = members_.size();
        float total = 0;
        for (GameObject* child : o.Children()) {
            if (!InGroup(*child)) continue;
            members_.push_back(child);
            const Vector2 s = Preferred(*child, *RectOf(*child), group.StretchesChildren() ? crossRoom : 0);
            sizes_.push_back(s);
            total += vertical ? s.y : s.x;
        }
        const std::size_t count = members_.size() - base;
        if (count == 0) return;
        total += float(count - 1) * group.Spacing();
        // Vertical stacks run down from the top edge, horizontal ones right from the left edge.
        float at = vertical ? BlockStart(group.MainAlign(), box.minY, box.maxY, total, true)
                            : BlockStart(group.MainAlign(), box.minX, box.maxX, total, false);
        for (std::size_t i = base; i < base + count; ++i) {
            GameObject& child = *members_[i];
            RectTransform& rect = *RectOf(child);
            const Vector2 own = sizes_[i];
            Rect r;
            if (vertical) {
                const float w = group.StretchesChildren() ? box.Width() : own.x;
                const float x = BlockStart(group.CrossAlign(), box.minX, box.maxX, w, false);
                r = {x, at - own.y, x + w, at};
                at -= own.y + group.Spacing();
            } else {
                const float h = group.StretchesChildren() ? box.Height() : own.y;
                const float top = BlockStart(group.CrossAlign(), box.minY, box.maxY, h, true);
                r = {at, top - h, at + own.x, top};
                at += own.x + group.Spacing();
            }
            Apply(child, rect, r);
        }
        members_.resize(base);
        sizes_.resize(base);
    }

    void ArrangeGrid(GameObject& o, const GridLayout& grid, const Rect& box) {
        const Vector2 cell = grid.CellSize(), gap = grid.CellSpacing();
        const int columns = grid.ColumnsFor(box.Width());
        const int n = CountInGroup(o);
        const int used = std::min(columns, n);
        const float blockWidth = used > 0 ? float(used) * cell.x + float(used - 1) * gap.x : 0;
        const float left = BlockStart(grid.MainAlign(), box.minX, box.maxX, blockWidth, false);
        int i = 0;
        for (GameObject* child : o.Children()) {
            if (!InGroup(*child)) continue;
            const int col = i % columns, row = i / columns;
            const float x = left + float(col) * (cell.x + gap.x);
            const float top = box.maxY - float(row) * (cell.y + gap.y);
            Apply(*child, *RectOf(*child), {x, top - cell.y, x + cell.x, top});
            ++i;
        }
    }

    // The content of a scroll view: laid out in the viewport, but its height goes to the view and
    // its vertical position stays the scroll offset.
    void PlaceContent(GameObject& content, RectTransform& rect, ScrollView& view, const Rect& viewport) {
        const Rect r = Fitted(content, rect, viewport);
        rect.rect_ = r;
        rect.origin_ = r.Center();
        Vector3 p = content.LocalPosition();
        if (p.x != rect.origin_.x) {
            p.x = rect.origin_.x;
            content.SetLocalPosition(p);
        }
        view.SetContentHeight(r.Height());
    }

    // Moves and sizes `o` to `r` (in its parent's space).
    static void Apply(GameObject& o, RectTransform& rect, const Rect& r) {
        rect.rect_ = r;
        Vector2 at = r.Center();
        Image* image = o.GetComponent<Image>();
        Button* button = o.GetComponent<Button>();
        ScrollView* scroll = o.GetComponent<ScrollView>();
        if (!image && !button && !scroll)
            if (const Label* label = o.GetComponent<Label>()) {
                if (label->align == TextAlign::Left) at.x = r.minX;
                if (label->align == TextAlign::Right) at.x = r.maxX;
            }
        rect.origin_ = at;
        Vector3 p = o.LocalPosition();
        if (p.x != at.x || p.y != at.y) o.SetLocalPosition({at.x, at.y, p.z});
        const Vector2 size = r.Size();
        if (image)  // every image on the object: a badge over a button's face covers the face
            for (const auto& c : o.Components())
                if (auto* each = dynamic_cast<Image*>(c.get())) each->size = size;
        if (button) button->size = size;
        if (scroll) scroll->viewport = size;
        if (Label* label = o.GetComponent<Label>(); label && label->fitToBox) label->maxWidth = size.x;
    }

    // Storage that outlives a pass, so a layout in play allocates nothing once it has grown.
    template <class T>
    static std::vector<T>& Scratch() {
        thread_local std::vector<T> list;
        return list;
    }

    Camera& camera_;
    std::vector<GameObject*>& members_;
    std::vector<Vector2>& sizes_;
};

void UiLayout::Run(World& world) {
    LayoutPass pass(world);
    for (GameObject* root : world.ActiveRoots())
        if (const Canvas* canvas = root->GetComponent<Canvas>()) pass.LayCanvas(*root, *canvas);
}

}  // namespace engine
