#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/scene/World.h"

namespace engine {

void LayoutGroup::MarkDirty() {
    GetWorld().InvalidateLayout();
}

int GridLayout::ColumnsFor(float width) const {
    if (columns_ > 0) return columns_;
    const float step = cellSize_.x + cellSpacing_.x;
    if (step <= 0) return 1;
    // A hair of slack: a width made for exactly n cells must give n, whatever the rounding.
    const int fit = int(std::floor((width + cellSpacing_.x) / step + 1e-4f));
    return fit < 1 ? 1 : fit;
}

}  // namespace engine
