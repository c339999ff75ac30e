#pragma once
// UI sprites and widgets: icons ("icon.pause", "icon.play", "icon.home", "icon.music", "icon.sound",
// "icon.close", "icon.coin", "icon.star", ...), switches ("switch.on", "switch.off"), glossy buttons
// ("button.green", ...), bars ("bar.back", "bar.fill"), a flat shade ("panel.shade": a plain fill in
// the tint, edge to edge), the lock badge ("badge.lock": a lock over a
// button that is not interactable, nothing otherwise), the keys' focus ring ("ui.focus") and plain panels. The box is one unit high and
// `aspect` units wide, so icons keep their shape on any button.

#include "platform/art/LookPainter.h"

namespace art {

/// Draws the UI's sprites and plain panels.
class UiPainter : public LookPainter {
public:
    bool Draws(std::string_view name) const override;
    void Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) override;

    /// A plain panel or button face of `color`, with rounded corners of `radius` (box units).
    static void Panel(ShapeBatch& pen, engine::Color color, float radius, const LookFrame& frame);

private:
    static void Icon(ShapeBatch& pen, std::string_view kind, engine::Color ink, const LookFrame& frame);
    static void Switch(ShapeBatch& pen, bool on, const LookFrame& frame);
    static void LockBadge(ShapeBatch& pen, const LookFrame& frame);
    // The keys' focus around a button ("ui.focus": its box is the button's, a little larger).
    static void Focus(ShapeBatch& pen, const LookFrame& frame);
    // A band `width` wide along the edge of a rounded box, lit `top` above and `bottom` below.
    static void Outline(ShapeBatch& pen, float w, float h, float radius, float width, engine::Color top,
                        engine::Color bottom);
};

}  // namespace art
