#pragma once
// Layout groups place the children of their object: a vertical stack (top to bottom), a horizontal
// stack (left to right) and a grid (rows of cells, left to right, top to bottom). A group needs a
// RectTransform on its own object (its rectangle is what it fills) and lays out, in child order, the
// children that carry a RectTransform, are active themselves and do not ignore layout; the others
// are skipped as if absent, so hiding a button closes the gap it leaves.
//
// Stacks: each child keeps its own size along the stack (RectTransform::SetSize; a child that is a
// fitting group uses its fitted size), with `spacing` between children and `padding` inside the
// group's edges. Across the stack a child keeps its size and sits at `crossAlign`, or fills the
// group's width (height) with SetStretchChildren. When the children take less room than the group
// has, `mainAlign` puts the block at the start (top, left), the centre or the end.
//
// Grid: every child gets `cellSize`; `columns` per row (0: as many as fit the width), `spacing`
// between cells each way, `padding` inside; the rows are placed as a block at `mainAlign` across the
// width (Center by default), from the top.
//
// SetFitContent makes the group's size along its axis (a vertical stack's and a grid's height, a
// horizontal stack's width) follow its children: padding + children + spacing. The group's anchors
// then hang it from one point on that axis (between its anchors, at the pivot), so a list inside a
// ScrollView's content grows downwards from the top and the view scrolls over all of it.

#include <cstdint>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Where a block or a child sits along an axis.
enum class Align : std::uint8_t {
    Start,   ///< left, or top
    Center,  ///< the middle
    End,     ///< right, or bottom
};

/// The base of stacks and grids: padding, spacing, alignment and fitting.
class LayoutGroup : public Component {
public:
    Padding GetPadding() const { return padding_; }
    float Spacing() const { return spacing_; }
    Align MainAlign() const { return mainAlign_; }
    Align CrossAlign() const { return crossAlign_; }
    bool FitsContent() const { return fitContent_; }
    bool StretchesChildren() const { return stretchChildren_; }

    /// True for a stack or grid running top to bottom (its fitted size is a height).
    virtual bool Vertical() const = 0;

    /// Relays out the group before the next drawing (the setters do it).
    void MarkDirty();
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

protected:
    template <class Self>
    Self& Set(Self& self, auto& field, auto value) {
        if (!(field == value)) {
            field = value;
            MarkDirty();
        }
        return self;
    }

    Padding padding_{};
    float spacing_ = 0;
    Align mainAlign_ = Align::Start;
    Align crossAlign_ = Align::Center;
    bool fitContent_ = false;
    bool stretchChildren_ = false;
};

/// Children one above the other, from the top.
class VerticalStack : public Behaviour<VerticalStack, LayoutGroup> {
public:
    VerticalStack() = default;
    explicit VerticalStack(float spacing) { spacing_ = spacing; }
    VerticalStack& SetPadding(Padding p) { return Set(*this, padding_, p); }
    VerticalStack& SetSpacing(float s) { return Set(*this, spacing_, s); }
    VerticalStack& SetMainAlign(Align a) { return Set(*this, mainAlign_, a); }
    VerticalStack& SetCrossAlign(Align a) { return Set(*this, crossAlign_, a); }
    VerticalStack& SetFitContent(bool fit) { return Set(*this, fitContent_, fit); }
    VerticalStack& SetStretchChildren(bool stretch) { return Set(*this, stretchChildren_, stretch); }
    bool Vertical() const override { return true; }
};

/// Children side by side, from the left.
class HorizontalStack : public Behaviour<HorizontalStack, LayoutGroup> {
public:
    HorizontalStack() = default;
    explicit HorizontalStack(float spacing) { spacing_ = spacing; }
    HorizontalStack& SetPadding(Padding p) { return Set(*this, padding_, p); }
    HorizontalStack& SetSpacing(float s) { return Set(*this, spacing_, s); }
    HorizontalStack& SetMainAlign(Align a) { return Set(*this, mainAlign_, a); }
    HorizontalStack& SetCrossAlign(Align a) { return Set(*this, crossAlign_, a); }
    HorizontalStack& SetFitContent(bool fit) { return Set(*this, fitContent_, fit); }
    HorizontalStack& SetStretchChildren(bool stretch) { return Set(*this, stretchChildren_, stretch); }
    bool Vertical() const override { return false; }
};

/// Equal cells in rows, left to right, top to bottom.
class GridLayout : public Behaviour<GridLayout, LayoutGroup> {
public:
    GridLayout() { mainAlign_ = Align::Center; }
    GridLayout(Vector2 cellSize, int columns) : cellSize_(cellSize), columns_(columns) {
        mainAlign_ = Align::Center;
    }
    GridLayout& SetPadding(Padding p) { return Set(*this, padding_, p); }
    /// The gap between cells each way.
    GridLayout& SetSpacing(Vector2 s) { return Set(*this, cellSpacing_, s); }
    GridLayout& SetCellSize(Vector2 s) { return Set(*this, cellSize_, s); }
    /// Cells per row; 0 fits as many as the width allows (at least one).
    GridLayout& SetColumns(int c) { return Set(*this, columns_, c < 0 ? 0 : c); }
    /// Where the block of rows sits across the width.
    GridLayout& SetMainAlign(Align a) { return Set(*this, mainAlign_, a); }
    GridLayout& SetFitContent(bool fit) { return Set(*this, fitContent_, fit); }

    Vector2 CellSize() const { return cellSize_; }
    Vector2 CellSpacing() const { return cellSpacing_; }
    int Columns() const { return columns_; }
    /// The columns used for a content width (`columns`, or as many as fit).
    int ColumnsFor(float width) const;
    bool Vertical() const override { return true; }

private:
    Vector2 cellSize_{1, 1};
    Vector2 cellSpacing_{};
    int columns_ = 0;
};

}  // namespace engine
