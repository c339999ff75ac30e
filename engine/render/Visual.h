#pragma once
// Anything drawn: a world look, a UI image or a label. Animators and effects tint and hide visuals
// through this base without knowing which kind they touch.

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

/// A drawn thing with a colour, a visibility and a draw order.
class Visual : public Component {
public:
    /// Tint (multiplied with the look's own colours).
    Color color = Color::White();
    /// Hidden visuals are skipped when drawing; the object goes on running.
    bool visible = true;
    /// Higher orders draw on top; ties keep the hierarchy order.
    int sortingOrder = 0;
};

}  // namespace engine
