#pragma once
// The layout pass: works out the rectangle of every RectTransform below every canvas, parents before
// children, and moves and sizes their objects (RectTransform.h, LayoutGroup.h). The world runs it
// when something changed, at the point of the frame written in World.h; nothing runs while nothing
// changes. Inactive subtrees are laid out too, so a panel is in place the moment it is shown.

namespace engine {

class World;

/// Lays out the UI of a world.
class UiLayout {
public:
    /// Lays out every canvas of `world` now.
    static void Run(World& world);
};

}  // namespace engine
