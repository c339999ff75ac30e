#pragma once
// The root of a UI tree. Everything below an object carrying an enabled Canvas is UI: it draws after
// (over) the world layer, without the camera shake, but in the same world units as everything else,
// so a coin can fly straight to a counter's position.

#include "engine/scene/Component.h"

namespace engine {

/// Marks its object as the root of a UI layer.
class Canvas : public Behaviour<Canvas> {
public:
    /// Canvases draw in this order (higher on top); ties keep the hierarchy order.
    int sortingOrder = 0;
};

}  // namespace engine
