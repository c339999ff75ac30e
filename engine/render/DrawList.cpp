/*
 * Turns a world's object hierarchy into a flat list of items in draw order. BuildDrawList empties
 * the per-frame storage, then a builder walks each active root depth first, appending items in
 * walk order and noting for each one the bucket of its canvas and sortingOrder. Finish ranks the
 * canvases, sorts the buckets and deals the walked items into their final slots. It has to run
 * once, after the last Visit, because it rewrites canvas orders, bucket layers and bucket counts
 * in place with new meanings.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace engine {

Color DisabledTint(Color c) {
    // Mostly grey, at about 60% of its brightness: still legible, plainly not live.
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float k = 0.6f;
    // Each channel keeps a quarter of its distance from grey and is then darkened. Opaque red (1,
    // 0, 0) has grey 0.3, so red becomes 0.6 * (0.3 + 0.175) = 0.285, green and blue 0.6 * (0.3 -
    // 0.075) = 0.135, and alpha 0.85.
    return {k * (grey + 0.25f * (c.r - grey)), k * (grey + 0.25f * (c.g - grey)),
            k * (grey + 0.25f * (c.b - grey)), c.a * 0.85f};
}

// Walks the hierarchy once, in order, appending items and noting canvases. Exact type checks are
// enough: the drawn kinds and the UI components are leaf classes (Behaviour<T> clones as T).
class DrawListBuilder {
public:
    enum Kind : std::uint8_t { kOther, kLook, kImage, kLabel, kCanvas, kButton, kScroll };

    // Shake, clocks and focus are read once here, so all items of the frame agree on them.
    DrawListBuilder(World& world, DrawList& list) : list_(list), focused_(Button::FocusedButton(world)) {
        list_.shake_ = world.Camera().shake;
        list_.gameTime_ = world.Time().GameTime();
        list_.realTime_ = world.Time().RealTime();
    }

    // `dimmed`: the object lies under a button that cannot be pressed.
    void Visit(const GameObject& o, std::uint32_t canvas, bool fullScreen, bool clipped, Rect clip,
               bool dimmed) {
        // An inactive object ends the walk of its whole subtree.
        if (!o.ActiveInHierarchy()) return;
        const Button* button = nullptr;
        const ScrollView* scroll = nullptr;
        bool hasVisual = false;
        // Components are scanned once before any item is added, because a canvas or button may
        // come after the visual it affects. The second pass below does the adding.
        for (const auto& owned : o.Components()) {
            const Component& c = *owned;
            switch (Classify(c)) {
                case kCanvas:
                    // Returning here also skips the object's own visuals and its children, and the
                    // canvas gets no number.
                    if (!c.IsActiveAndEnabled()) return;  // a disabled canvas hides its UI
                    // Numbers start at 1 because 0 means the world layer; canvas n has its order
                    // at index n - 1. The parameter is a copy, so a nested canvas takes over its
                    // own subtree and siblings keep the outer one.
                    canvas = std::uint32_t(list_.canvasOrders_.size()) + 1;
                    fullScreen = static_cast<const Canvas&>(c).area == CanvasArea::FullScreen;
                    list_.canvasOrders_.push_back(static_cast<const Canvas&>(c).sortingOrder);
                    break;
                case kButton:
                    // Kept even when the component is disabled, since that is what marks the
                    // content as dimmed. A disabled scroll view, in contrast, is ignored and clips
                    // nothing.
                    button = static_cast<const Button*>(&c);
                    break;
                case kScroll:
                    if (c.IsActiveAndEnabled()) scroll = static_cast<const ScrollView*>(&c);
                    break;
                case kLook:
                case kImage:
                case kLabel:
                    hasVisual = true;
                    break;
                default:
                    break;
            }
        }

        // A button of its own decides for the object and what lies under it.
        const bool disabled = button && (!button->IsActiveAndEnabled() || !button->interactable);
        if (button) dimmed = disabled;
        if (hasVisual) {
            Frame frame{o.Position(), o.Rotation(), o.LossyScale(), ButtonState::None, dimmed};
            if (canvas == 0) frame.position += list_.shake_;
            if (button) {
                if (disabled)
                    frame.button = ButtonState::Disabled;
                else
                    frame.button = button->Pressed() ? ButtonState::Pressed : ButtonState::Normal;
            }
            // The object's own visuals get the clip it inherited; a scroll view on it narrows only
            // what follows.
            for (const auto& owned : o.Components()) Add(*owned, frame, canvas, fullScreen, clipped, clip);
        }

        if (scroll) {
            // Everything below the view is cut to its rectangle (nested views: to both).
            Vector3 centre = o.Position();
            if (canvas == 0) centre += list_.shake_;
            Vector3 scale = o.LossyScale();
            // The absolute value keeps min below max when the object is mirrored by a negative
            // scale.
            float hw = std::fabs(scroll->viewport.x * scale.x) / 2,
                  hh = std::fabs(scroll->viewport.y * scale.y) / 2;
            Rect view{centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh};
            // The intersection takes the larger minimum and the smaller maximum: x from -2 to 2
            // inside a clip from -1 to 3 gives -1 to 2.
            if (clipped)
                view = {std::max(view.minX, clip.minX), std::max(view.minY, clip.minY),
                        std::min(view.maxX, clip.maxX), std::min(view.maxY, clip.maxY)};
            clip = view;
            clipped = true;
        }
        for (const GameObject* child : o.Children()) Visit(*child, canvas, fullScreen, clipped, clip, dimmed);
        if (button && button == focused_ && canvas != 0) AddFocus(*button, canvas, fullScreen, clipped, clip);
    }

    void Finish() {
        // Canvas layers: by sortingOrder, ties in walk order; canvasOrders_ then holds each one's layer.
        auto& orders = list_.canvasOrders_;
        auto& ranks = list_.canvasRanks_;
        ranks.resize(orders.size());
        for (std::uint32_t i = 0; i < ranks.size(); ++i) ranks[i] = i;
        // The comparison reads the orders, so they may be overwritten only after the sort. Orders
        // {5, 0, 5} give ranks {1, 0, 2}, and the loop below turns the orders into layers {2, 1,
        // 3}.
        std::sort(ranks.begin(), ranks.end(), [&](std::uint32_t a, std::uint32_t b) {
            return orders[a] != orders[b] ? orders[a] < orders[b] : a < b;
        });
        for (std::uint32_t k = 0; k < ranks.size(); ++k) orders[ranks[k]] = int(k + 1);

        auto& buckets = list_.buckets_;
        // Replaces the walk number of each canvas bucket with its layer. Layer 0 is left alone and
        // so stays below all canvases, whose layers start at 1.
        for (auto& b : buckets)
            if (b.layer != 0) b.layer = std::uint32_t(orders[b.layer - 1]);
        // (layer, order) pairs are distinct, so this order is total.
        auto& sequence = list_.bucketOrder_;
        sequence.resize(buckets.size());
        for (std::uint32_t i = 0; i < sequence.size(); ++i) sequence[i] = i;
        std::sort(sequence.begin(), sequence.end(), [&](std::uint32_t a, std::uint32_t b) {
            const auto &x = buckets[a], &y = buckets[b];
            return x.layer != y.layer ? x.layer < y.layer : x.order < y.order;
        });
        std::uint32_t start = 0;
        std::size_t world = 0;
        // A running sum gives each bucket its first slot: counts 3, 2, 4 in sorted order start at
        // 0, 3 and 5. The world total must be taken before the count is overwritten.
        for (std::uint32_t index : sequence) {
            auto& b = buckets[index];
            if (b.layer == 0) world += b.count;
            std::uint32_t count = b.count;
            b.count = start;  // from here on: the next free slot
            start += count;
        }
        list_.items_.resize(list_.walked_.size());
        // The slots of the buckets adjoin without overlap, so each element of the resized vector
        // is overwritten exactly once and nothing of the previous frame remains. Going through the
        // items in walk order keeps ties in hierarchy order.
        for (std::size_t i = 0; i < list_.walked_.size(); ++i)
            list_.items_[buckets[list_.bucketOf_[i]].count++] = list_.walked_[i];
        list_.worldCount_ = world;
    }

private:
    // Values computed once per object and shared by all its visuals.
    struct Frame {
        Vector3 position;
        float rotation;
        Vector3 scale;
        ButtonState button;
        bool dimmed;
    };

    // Looks the dynamic type up by the address of its type_info and compares types only on a miss.
    // The table is not cleared between frames, and kOther is stored as well, so undrawn components
    // are also found quickly.
    Kind Classify(const Component& c) {
        const std::type_info* type = &typeid(c);
        for (const auto& entry : list_.types_)
            if (entry.type == type) return Kind(entry.kind);
        Kind kind = *type == typeid(Look)         ? kLook
                    : *type == typeid(Image)      ? kImage
                    : *type == typeid(Label)      ? kLabel
                    : *type == typeid(Canvas)     ? kCanvas
                    : *type == typeid(Button)     ? kButton
                    : *type == typeid(ScrollView) ? kScroll
                                                  : kOther;
        list_.types_.push_back({type, kind});
        return kind;
    }

    // Tries the bucket used last before searching, since neighbours in the walk often share a
    // layer and order. The size check covers the empty list at the start of a frame. A new bucket
    // starts at count 0; the caller counts the item.
    std::uint32_t BucketFor(std::uint32_t layer, int order) {
        auto& buckets = list_.buckets_;
        std::uint32_t& last = list_.lastBucket_;
        if (last < buckets.size() && buckets[last].layer == layer && buckets[last].order == order)
            return last;
        for (std::uint32_t i = 0; i < buckets.size(); ++i)
            if (buckets[i].layer == layer && buckets[i].order == order) return last = i;
        buckets.push_back({layer, order, 0});
        return last = std::uint32_t(buckets.size() - 1);
    }

    void Add(const Component& c, const Frame& frame, std::uint32_t canvas, bool fullScreen, bool clipped,
             const Rect& clip) {
        Kind kind = Classify(c);
        bool look = kind == kLook, image = kind == kImage, label = kind == kLabel;
        if (!look && !image && !label) return;
        const auto& visual = static_cast<const Visual&>(c);
        if (!visual.IsActiveAndEnabled() || !visual.visible) return;

        // Nothing may return between here and the push to bucketOf_ at the end: the two vectors
        // run in parallel, one entry per item. The new item holds defaults, so fields that do not
        // apply to its kind need no reset.
        DrawItem& item = list_.walked_.emplace_back();
        item.ui = canvas != 0;
        item.fullScreen = fullScreen;
        item.position = frame.position;
        item.rotation = frame.rotation;
        item.scale = frame.scale;
        item.color = visual.color;
        // The face of a disabled button greys by its state; its caption and everything under it here.
        if (frame.dimmed && (label || frame.button == ButtonState::None))
            item.color = DisabledTint(visual.color);
        item.button = frame.button;
        item.clipped = clipped;
        if (clipped) item.clip = clip;
        item.sortingOrder = visual.sortingOrder;
        item.source = &visual;
        item.time = item.ui ? list_.realTime_ : list_.gameTime_;
        if (look) {
            const auto& l = static_cast<const Look&>(c);
            item.kind = DrawKind::Look;
            item.name = l.look;
            item.size = {l.size, l.size};
            item.flipX = l.flipX;
            item.time += double(l.phase);
        } else if (image) {
            const auto& i = static_cast<const Image&>(c);
            item.kind = DrawKind::Image;
            item.name = i.sprite;
            item.size = i.size;
            item.cornerRadius = i.cornerRadius;
        } else {
            const auto& t = static_cast<const Label&>(c);
            item.kind = DrawKind::Label;
            item.name = t.Text();
            item.fontSize = t.fontSize;
            item.align = t.align;
            item.bold = t.bold;
            item.outlineColor = t.outlineColor;
            item.maxWidth = t.maxWidth;
            item.minFitScale = t.minFitScale;
        }
        std::uint32_t bucket = BucketFor(canvas, visual.sortingOrder);
        ++list_.buckets_[bucket].count;
        list_.bucketOf_.push_back(bucket);
    }

    // The keys' focus: a ring the button's size, a little larger, over everything on its canvas.
    void AddFocus(const Button& button, std::uint32_t canvas, bool fullScreen, bool clipped,
                  const Rect& clip) {
        // The item's scale stays at 1 because the size already includes the object's scale; the
        // margin is added afterwards and so is not scaled. A button 2 wide at scale 1.5 gets a
        // ring 3 + 0.14 = 3.14 wide.
        const GameObject& o = button.Object();
        DrawItem& item = list_.walked_.emplace_back();
        item.kind = DrawKind::Image;
        item.ui = true;
        item.fullScreen = fullScreen;
        item.name = kFocusSprite;
        item.position = o.Position();
        item.rotation = o.Rotation();
        const Vector3 scale = o.LossyScale();
        item.size = {std::fabs(button.size.x * scale.x) + 2 * kFocusMargin,
                     std::fabs(button.size.y * scale.y) + 2 * kFocusMargin};
        item.clipped = clipped;
        if (clipped) item.clip = clip;
        item.sortingOrder = kFocusOrder;
        item.time = list_.realTime_;
        std::uint32_t bucket = BucketFor(canvas, kFocusOrder);
        ++list_.buckets_[bucket].count;
        list_.bucketOf_.push_back(bucket);
    }

    DrawList& list_;
    const Button* focused_;
};

void BuildDrawList(World& world, DrawList& list) {
    // Clearing keeps the capacity for the next frame. The remembered bucket index is reset too, as
    // it refers to the buckets just dropped.
    list.walked_.clear();
    list.bucketOf_.clear();
    list.buckets_.clear();
    list.lastBucket_ = 0;
    list.canvasOrders_.clear();
    DrawListBuilder builder(world, list);
    // Roots start in the world layer, unclipped; the empty rectangle is not read while the clipped
    // flag is false.
    for (const GameObject* root : world.ActiveRoots()) builder.Visit(*root, 0, false, false, Rect{}, false);
    builder.Finish();
}

}  // namespace engine
