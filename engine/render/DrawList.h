#pragma once
// What the platform draws this frame, in order: built from a world by BuildDrawList.
//
// Order: first the world layer (every visual under no Canvas), by sortingOrder, ties in hierarchy
// order (roots in creation order, parents before children, components in the order they were
// added); then the UI of each enabled Canvas, canvases by their own sortingOrder (ties in hierarchy
// order), each canvas's visuals by sortingOrder and then hierarchy order. Only visuals that are
// active, enabled and visible are listed; a disabled Canvas hides its UI.
//
// World items carry the camera shake in their position; UI items do not. Items refer to strings
// owned by their components: they stay valid until the world changes (a text set, an object
// destroyed). The list keeps its storage from frame to frame, so rebuilding it allocates nothing
// once it has seen its largest frame.

#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/ui/Label.h"

namespace engine {

class World;
class Visual;

/// Which component an item was made from.
enum class DrawKind : std::uint8_t { Look, Image, Label };

/// The state of a Button on the item's object, for choosing its face.
enum class ButtonState : std::uint8_t {
    None,      ///< no button on the object
    Normal,    ///< interactable, not held
    Pressed,   ///< a press that began on it is held
    Disabled,  ///< not interactable (or the button component is disabled)
};

/// The colour a visual takes on a button that cannot be pressed: its caption, its icon and whatever
/// else lies under it (the face itself is greyed by the platform, from the item's button state), so
/// the whole button reads as unavailable. Greyed, darker and a little see-through.
Color DisabledTint(Color color);

/// The sprite of the keys' focus around a button (see Button.h): an Image item the button's size plus
/// kFocusMargin on each side, with no source, drawn over the rest of the button's canvas.
inline constexpr std::string_view kFocusSprite = "ui.focus";
inline constexpr float kFocusMargin = 0.07f;
inline constexpr int kFocusOrder = 1 << 24;

/// One thing to draw.
struct DrawItem {
    /// Which component made it.
    DrawKind kind = DrawKind::Look;
    /// True for UI (drawn over the world, without the shake).
    bool ui = false;
    /// True for the UI of a full-screen canvas: drawn over the letterbox bars too, not clipped to play.
    bool fullScreen = false;
    /// The look name (Look), the sprite name (Image; empty = plain panel) or the text (Label).
    std::string_view name;
    /// World position of the object, plus the camera shake for the world layer.
    Vector3 position{};
    /// Degrees, counter-clockwise.
    float rotation = 0;
    /// The object's world scale.
    Vector3 scale{1, 1, 1};
    /// Look: nominal diameter in both fields; Image: width and height; Label: 0.
    Vector2 size{};
    /// Image: corner radius of a plain panel.
    float cornerRadius = 0;
    /// The visual's tint; DisabledTint of it for the content of a disabled button.
    Color color = Color::White();
    /// Label: outline colour (clear = none).
    Color outlineColor = Color::Clear();
    /// Label: cap height in world units.
    float fontSize = 0;
    /// Label: placement of the text relative to `position`.
    TextAlign align = TextAlign::Center;
    /// Label: heavy weight.
    bool bold = false;
    /// Label: widest the text may be drawn, in world units before `scale` (0: no limit); a wider one
    /// shrinks to at least `minFitScale` of `fontSize`, then is cut off at that width.
    float maxWidth = 0;
    /// Label: the smallest fraction of `fontSize` it shrinks to.
    float minFitScale = 1;
    /// Look: mirrored left to right.
    bool flipX = false;
    /// The state of a Button on the same object.
    ButtonState button = ButtonState::None;
    /// True when `clip` limits the item (it lies inside a ScrollView).
    bool clipped = false;
    /// World rectangle outside which nothing of the item is drawn (when `clipped`).
    Rect clip{};
    /// Seconds for animating the item: game time for the world layer, real time for UI (which
    /// animates on a paused screen), plus the look's phase.
    double time = 0;
    /// The visual's sortingOrder.
    int sortingOrder = 0;
    /// The component the item was made from (null for the keys' focus).
    const Visual* source = nullptr;
};

/// The items of one frame.
class DrawList {
public:
    /// Items in draw order.
    const std::vector<DrawItem>& Items() const { return items_; }
    /// Number of items in the world layer (they come first).
    std::size_t WorldCount() const { return worldCount_; }
    /// The camera shake added to world items.
    Vector3 Shake() const { return shake_; }
    /// Scaled seconds of the frame the list was built in.
    double GameTime() const { return gameTime_; }
    /// Real seconds of that frame.
    double RealTime() const { return realTime_; }

private:
    friend void BuildDrawList(World& world, DrawList& list);
    friend class DrawListBuilder;
    // One bucket per (layer, sortingOrder) met. Items are dealt into their buckets in walk order, so
    // ties keep the hierarchy order without a stable sort (which would take scratch memory each frame).
    struct Bucket {
        std::uint32_t layer;  // 0: world; n: the n-th canvas met in the walk (its draw rank once finished)
        int order;            // sortingOrder
        std::uint32_t count;  // items in it, then the next free slot while dealing
    };
    // A component type seen before, classified once (type_info comparison costs a string compare).
    struct TypeEntry {
        const std::type_info* type;
        std::uint8_t kind;
    };
    std::vector<DrawItem> items_;
    std::vector<DrawItem> walked_;         // in hierarchy order
    std::vector<std::uint32_t> bucketOf_;  // per walked item
    std::vector<Bucket> buckets_;
    std::vector<std::uint32_t> bucketOrder_;
    std::vector<int> canvasOrders_;           // sortingOrder of each canvas met, in walk order
    std::vector<std::uint32_t> canvasRanks_;  // scratch for ranking the canvases
    std::vector<TypeEntry> types_;
    std::uint32_t lastBucket_ = 0;
    std::size_t worldCount_ = 0;
    Vector3 shake_{};
    double gameTime_ = 0;
    double realTime_ = 0;
};

/// Fills `list` with everything `world` draws this frame, reusing the list's storage.
void BuildDrawList(World& world, DrawList& list);

}  // namespace engine
