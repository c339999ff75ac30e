/*
 * Builds the game's screens out of small pieces: canvases, labels, images, buttons, switches,
 * stacks and popups. The Make functions put a piece at a fixed local position, while the laid-out
 * pieces start from AddBox, whose RectTransform lets a parent or a stack place them. Larger pieces
 * are composed of smaller ones, as AddActionButton is of AddButton, AddImage and AddBox. AddPopup
 * makes a whole animated panel and returns pointers to its parts, which AddTitleIcons and
 * AddReopenTrigger then adjust. Nothing is remembered between calls; draw orders are worked out
 * from the parent at the moment a piece is built.
 */
#include "game/scenes/UiBuilder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PopupPanel.h"

namespace ui {
namespace {
// Seconds of a popup's pop: a quick grow past full size and a settle back.
constexpr float kOpenTime = 0.28f;
constexpr float kCloseTime = 0.16f;
// The name of a button's caption.
constexpr std::string_view kCaption = "Caption";
// A popup's title: its font size, and its middle's distance below the panel's top edge.
constexpr float kTitleSize = 0.56f;
constexpr float kTitleMiddle = 0.62f;

// Pieces draw above the nearest visual they are built into (a panel's contents over the panel).
int OrderAbove(const engine::GameObject& parent) {
    // The search starts at the parent itself and stops at the first object carrying a visual. A
    // label put into a face of order 10 gets 11, even when plain boxes lie between them. Changing
    // the parent's order afterwards does not move pieces already built.
    for (const engine::GameObject* o = &parent; o; o = o->Parent()) {
        int order = 0;
        bool found = false;
        for (const auto& c : o->Components())
            if (const auto* v = dynamic_cast<const engine::Visual*>(c.get())) {
                // The first visual replaces the starting 0 instead of being compared with it, so
                // negative orders survive: a lone visual at -5 gives -4, not 1. With several
                // visuals on one object the highest counts.
                order = found ? std::max(order, v->sortingOrder) : v->sortingOrder;
                found = true;
            }
        if (found) return order + 1;
    }
    return 0;
}

// Fills only the vector of the key and leaves the colour empty; Tint does the reverse. The track's
// target must therefore match the helper used.
engine::AnimationKey Scale(float t, float s) {
    return {t, {s, s, 1}, {}};
}
engine::AnimationKey Tint(float t, engine::Color c) {
    return {t, {}, c};
}
// Keeps the hue and clears only the alpha, so a fade does not pass through black on its way.
engine::Color Faded(engine::Color c) {
    return {c.r, c.g, c.b, 0};
}

// The colours a popup fades in and out from.
struct PopupLooks {
    engine::Color backdrop, panel, band, title;
};

// Track names are paths from the popup's root: the empty one is the root with its shade, the
// others are the children AddPopup creates. Renaming "Frame", "TitleBand" or "Title" there means
// renaming it here. The body has no track of its own and follows the frame's scale.
engine::ClipPtr PopupClip(std::string name, float length, float fromScale, float toScale, bool in,
                          const PopupLooks& c) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    // Opening has a middle key past full size: over 0.28 s the scale goes from 0.7 to 1.05 at
    // 0.168 s and settles at 1.0. Closing shrinks straight from start to end.
    if (in)
        clip->tracks.push_back({"Frame",
                                engine::AnimTarget::LocalScale,
                                {Scale(0, fromScale), Scale(length * 0.6f, 1.05f), Scale(length, toScale)}});
    else
        clip->tracks.push_back(
            {"Frame", engine::AnimTarget::LocalScale, {Scale(0, fromScale), Scale(length, toScale)}});
    // Each part fades between clear and its own colour, the backdrop and the panel first.
    auto fade = [&](std::string child, engine::Color color, float share) {
        const engine::Color from = in ? Faded(color) : color, to = in ? color : Faded(color);
        clip->tracks.push_back(
            {std::move(child), engine::AnimTarget::Tint, {Tint(0, from), Tint(length * share, to)}});
    };
    // The last argument is the share of the clip a fade takes. On opening, the panel is solid
    // after 0.14 s, backdrop and band after 0.168 s and the title after 0.196 s; on closing, all
    // four use the full 0.16 s so that they vanish together.
    fade("", c.backdrop, in ? 0.6f : 1.0f);
    fade("Frame", c.panel, in ? 0.5f : 1.0f);
    fade("Frame/TitleBand", c.band, in ? 0.6f : 1.0f);
    fade("Frame/Title", c.title, in ? 0.7f : 1.0f);
    return clip;
}

engine::ClipPtr OpenClip(const PopupLooks& c) {
    return PopupClip("PopupOpen", kOpenTime, 0.7f, 1.0f, true, c);
}

// Starts at scale 1.0, where the opening clip ends, so a popup at rest does not jump when it
// closes.
engine::ClipPtr CloseClip(const PopupLooks& c) {
    return PopupClip("PopupClose", kCloseTime, 1.0f, 0.85f, false, c);
}

// A title's band: its colour, darkened, a little taller than its line.
engine::Color TitleBandColor(engine::Color title) {
    // A channel of 1.0 becomes 0.4; alpha is set to 1 whatever the title's own alpha is.
    return {title.r * 0.4f, title.g * 0.4f, title.b * 0.4f, 1};
}
// Used by both AddPopup and AddTitleIcons, which keeps the icons in proportion when the title size
// changes.
float TitleBandHeight() {
    return kTitleSize * metrics::kLineHeight + 0.06f;
}

float LineHeight(float fontSize) {
    return fontSize * metrics::kLineHeight;
}

engine::Label& Dress(engine::Label& label, float fontSize, engine::Color color, engine::TextAlign align) {
    label.fontSize = fontSize;
    label.color = color;
    label.align = align;
    return label;
}
}  // namespace

engine::GameObject& MakeCanvas(engine::World& world, std::string_view name) {
    engine::GameObject& canvas = world.CreateObject(name);
    canvas.AddComponent<engine::Canvas>();
    return canvas;
}

engine::GameObject& MakeFullScreenCanvas(engine::World& world, std::string_view name, int sortingOrder) {
    engine::GameObject& canvas = world.CreateObject(name);
    auto& c = canvas.AddComponent<engine::Canvas>();
    c.area = engine::CanvasArea::FullScreen;
    c.sortingOrder = sortingOrder;
    return canvas;
}
// Leaves the sorting order at its default; a caller that puts the label over a visual has to raise
// it, as MakeButton does.
engine::Label& MakeLabel(engine::World& world, engine::GameObject& parent, std::string_view name,
                         engine::Vector3 position, std::string_view text, float fontSize, engine::Color color,
                         engine::TextAlign align) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    o.SetLocalPosition(position);
    return Dress(o.AddComponent<engine::Label>(text), fontSize, color, align);
}

engine::Image& MakePanel(engine::World& world, engine::GameObject& parent, std::string_view name,
                         engine::Vector3 position, engine::Vector2 size, engine::Color color) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    o.SetLocalPosition(position);
    auto& image = o.AddComponent<engine::Image>();
    image.size = size;
    image.color = color;
    image.cornerRadius = 0.18f;
    return image;
}

// Unlike AddButton it keeps to a fixed position, and the face colour tints the sprite if there is
// one.
engine::Button& MakeButton(engine::World& world, engine::GameObject& parent, std::string_view name,
                           engine::Vector3 position, engine::Vector2 size, std::string_view caption,
                           std::string_view sprite, engine::Color face) {
    engine::Image& image = MakePanel(world, parent, name, position, size, face);
    image.sprite = sprite;
    auto& button = image.Object().AddComponent<engine::Button>();
    button.size = size;
    if (!caption.empty()) {
        // The font is 45% of the height but at most 0.32: a button 0.5 high gets 0.225, one 0.9
        // high would get 0.405 and is held at 0.32. The caption sits 2% of the height below the
        // centre.
        auto& label = MakeLabel(world, image.Object(), kCaption, {0, -size.y * 0.02f, 0}, caption,
                                std::min(0.32f, size.y * 0.45f));
        label.sortingOrder = image.sortingOrder + 1;
    }
    return button;
}

// ---------------------------------------------------------------- laid-out pieces

engine::RectTransform& Layout(engine::GameObject& object) {
    // Returns the transform already there before adding one, so a piece can be passed here
    // repeatedly and each call adjusts the same layout.
    if (auto* r = object.GetComponent<engine::RectTransform>()) return *r;
    return object.AddComponent<engine::RectTransform>();
}

// A size of 0 on an axis is used where a stretch or a stack is to decide that extent.
engine::GameObject& AddBox(engine::World& world, engine::GameObject& parent, std::string_view name,
                           engine::Vector2 size) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    o.AddComponent<engine::RectTransform>(size);
    return o;
}

engine::Label& AddLabel(engine::World& world, engine::GameObject& parent, std::string_view name,
                        std::string_view text, float fontSize, engine::Color color, engine::TextAlign align,
                        float width) {
    const int order = OrderAbove(parent);
    // The box is one line high, so a larger fontSize set later also needs a taller box; the label
    // would otherwise be shrunk to fit the old one.
    engine::GameObject& o = AddBox(world, parent, name, {width, LineHeight(fontSize)});
    engine::Label& label = Dress(o.AddComponent<engine::Label>(text), fontSize, color, align);
    label.sortingOrder = order;
    // A count that grows or a long caption shrinks into its box rather than spill out of it.
    label.fitToBox = true;
    return label;
}

engine::Image& AddImage(engine::World& world, engine::GameObject& parent, std::string_view name,
                        engine::Vector2 size, engine::Color color, std::string_view sprite) {
    const int order = OrderAbove(parent);
    engine::GameObject& o = AddBox(world, parent, name, size);
    auto& image = o.AddComponent<engine::Image>(std::string(sprite), size);
    // The colour counts only for an image without a sprite; a sprite is shown in its own colours.
    // That is why icons are added with an empty colour, and why callers that want a tinted sprite
    // set the colour afterwards.
    image.color = sprite.empty() ? color : engine::Color::White();
    image.cornerRadius = 0.18f;
    image.sortingOrder = order;
    return image;
}

engine::Button& AddButton(engine::World& world, engine::GameObject& parent, std::string_view name,
                          engine::Vector2 size, std::string_view caption, std::string_view sprite,
                          engine::Color face) {
    engine::Image& image = AddImage(world, parent, name, size, face, sprite);
    if (!sprite.empty()) image.color = face;  // sprites of the button family take their hue from the tint
    auto& button = image.Object().AddComponent<engine::Button>();
    button.size = size;
    if (!caption.empty()) {
        engine::Label& label =
            AddLabel(world, image.Object(), kCaption, caption, std::min(0.32f, size.y * 0.45f));
        // The label covers the whole face and is then lowered by 2% of the height, so it follows
        // the button if a layout resizes it.
        Layout(label.Object()).Stretch().SetOffset({0, -size.y * 0.02f});
    }
    return button;
}

engine::Button& AddActionButton(engine::World& world, engine::GameObject& parent, std::string_view name,
                                engine::Vector2 size, std::string_view caption, std::string_view icon,
                                engine::Color face) {
    // Built without caption or sprite, because both would be laid out for a plain button; the icon
    // and the caption are placed below instead.
    engine::Button& button = AddButton(world, parent, name, size, {}, {}, face);
    engine::GameObject& o = button.Object();
    o.GetComponent<engine::Image>()->cornerRadius = 0.22f;
    // Everything scales with the height: a button 0.9 high gets an icon of 0.558, and with the
    // inset of 0.14 the caption gives up 0.698 on its left.
    const float inset = 0.14f, iconSize = size.y * 0.62f;
    float room = 0;  // what the icon takes from the caption's left
    if (!icon.empty()) {
        engine::Image& image = AddImage(world, o, "Icon", {iconSize, iconSize}, {}, icon);
        if (caption.empty()) return button;  // an icon alone sits in the middle (its RectTransform's default)
        Layout(image.Object()).Dock({0, 0.5f}, {inset, 0});
        room = inset + iconSize;
    }
    if (!caption.empty()) {
        engine::Label& label = AddLabel(world, o, kCaption, caption, std::min(0.28f, size.y * 0.36f));
        label.bold = true;
        label.outlineColor = {0, 0, 0, 0.5f};
        // The padding narrows the caption by room, and the offset of half of it centres the text
        // in what remains: 0.349 to the right for a room of 0.698. With no icon, room is 0 and the
        // caption is centred on the button.
        Layout(label.Object()).Stretch({room, 0, 0, 0}).SetOffset({room / 2, -0.01f});
    }
    return button;
}

// Depends on the shared name kCaption given by the button builders. A button built without a
// caption yields null, so callers must check.
engine::Label* CaptionOf(engine::Button& button) {
    engine::GameObject* caption = button.Object().FindChild(kCaption);
    return caption ? caption->GetComponent<engine::Label>() : nullptr;
}

engine::Button& AddIconButton(engine::World& world, engine::GameObject& parent, std::string_view name,
                              std::string_view icon, float diameter, engine::Color tint) {
    engine::Image& image = AddImage(world, parent, name, {diameter, diameter}, engine::Color::White(), icon);
    // AddImage leaves a sprite white, so the tint has to be applied after it.
    image.color = tint;
    auto& button = image.Object().AddComponent<engine::Button>();
    button.size = image.size;
    return button;
}

engine::HorizontalStack& AddButtonRow(engine::World& world, engine::GameObject& parent, std::string_view name,
                                      float spacing, float height) {
    // Width 0 is only a start: the row fits its buttons and keeps them centred, while the height
    // is the caller's.
    engine::GameObject& row = AddBox(world, parent, name, {0, height});
    return row.AddComponent<engine::HorizontalStack>(spacing)
        .SetMainAlign(engine::Align::Center)
        .SetFitContent(true);
}

engine::VerticalStack& AddColumn(engine::World& world, engine::GameObject& parent, std::string_view name,
                                 float spacing, float width) {
    // Starts with height 0 and grows with its rows, which are stretched to the column's width.
    // Rows can thus be added with width 0.
    engine::GameObject& column = AddBox(world, parent, name, {width, 0});
    return column.AddComponent<engine::VerticalStack>(spacing).SetFitContent(true).SetStretchChildren(true);
}

Figure AddFigure(engine::World& world, engine::GameObject& parent, std::string_view valueName,
                 std::string_view caption, std::string_view value, float fontSize, engine::Color valueColor,
                 float width) {
    Figure f;
    // The row is named after the value, so "Coins" would sit in "CoinsRow", while the value label
    // keeps the plain name for lookups.
    f.row = &AddBox(world, parent, std::string(valueName) + "Row", {width, LineHeight(fontSize)});
    // Caption and value both cover the full row and are kept apart by alignment alone, left and
    // right. The caption is set at 85% of the value's size, 0.34 beside 0.4.
    f.caption = &AddLabel(world, *f.row, "Caption", caption, fontSize * 0.85f, palette::Caption,
                          engine::TextAlign::Left);
    Layout(f.caption->Object()).Stretch();
    f.value = &AddLabel(world, *f.row, valueName, value, fontSize, valueColor, engine::TextAlign::Right);
    f.value->bold = true;
    Layout(f.value->Object()).Stretch();
    return f;
}

void ShowSwitch(engine::Image& image, bool on) {
    image.sprite = on ? kSwitchOn : kSwitchOff;
}
// The sprite name is the state: this reads back what ShowSwitch wrote, and any sprite other than
// kSwitchOn counts as off.
bool SwitchShowsOn(const engine::Image& image) {
    return image.sprite == kSwitchOn;
}

Switch AddSwitch(engine::World& world, engine::GameObject& parent, std::string_view name, bool on,
                 std::string_view caption, float width) {
    Switch s;
    engine::GameObject* holder = &parent;
    if (!caption.empty()) {
        // With a caption the switch goes into a row of its own, at least 0.5 high. Without one it
        // is built straight into the parent and no caption is set in the result.
        holder =
            &AddBox(world, parent, std::string(name) + "Row", {width, std::max(metrics::kSwitch.y, 0.5f)});
        s.caption =
            &AddLabel(world, *holder, "Caption", caption, 0.3f, palette::Text, engine::TextAlign::Left);
        Layout(s.caption->Object()).Stretch();
    }
    // The off sprite is just a starting look; ShowSwitch puts in the wanted one two lines on.
    // White keeps the sprite's own colours.
    s.button = &AddButton(world, *holder, name, metrics::kSwitch, {}, kSwitchOff, engine::Color::White());
    s.image = s.button->Object().GetComponent<engine::Image>();
    ShowSwitch(*s.image, on);
    // Docked to the right only inside its own row; a switch without a caption is left for the
    // parent to place.
    if (!caption.empty()) Layout(s.button->Object()).Dock({1, 0.5f});
    return s;
}

engine::Image& AddLockedLook(engine::Button& button) {
    engine::GameObject& o = button.Object();
    // Fetched before the badge is added, while the face is still the image to be found. With a
    // face at 10 the caption is at 11 and the lock at 12; a button without an image gets a badge
    // of its own size at order 2.
    const engine::Image* face = o.GetComponent<engine::Image>();
    // On the button's own object: the draw list hands it the button's state, so the lock shows
    // exactly while the button is not interactable, with nothing to keep in step.
    auto& badge = o.AddComponent<engine::Image>(std::string(kLockBadge), face ? face->size : button.size);
    // Over the caption too (a child one above the face), so a locked level's number sits under the lock.
    badge.sortingOrder = (face ? face->sortingOrder : 0) + 2;
    return badge;
}

// The tree is a root with the shade, PopupPanel and Animator, holding "Backdrop" and "Frame"; the
// frame holds "TitleBand", "Title" and "Body", and callers fill the body. For a sortingOrder of 10
// the shade draws at 9, the panel at 10, the band at 11 and the title at 12, so stacked popups
// need orders far enough apart.
Popup AddPopup(engine::World& world, engine::GameObject& parent, std::string_view name,
               std::string_view title, engine::Vector2 size, engine::Color titleColor, int sortingOrder,
               bool shown) {
    Popup p;
    // The root covers the whole screen and dims it; the panel sits at its centre.
    engine::GameObject& root = AddBox(world, parent, name, {});
    // A little past the screen's edges, so the backdrop's own edge never shows.
    Layout(root).Stretch(engine::Padding::All(-0.3f)).SetIgnoreSafeArea(true);
    p.root = &root;
    // A flat shade: a panel's rim and gloss, spread over the whole screen, would light its edges and
    // its top instead of dimming it.
    auto& dim = root.AddComponent<engine::Image>(std::string(kShade), engine::Vector2{1, 1});
    dim.color = palette::Backdrop;
    dim.sortingOrder = sortingOrder - 1;
    // A button with nothing bound over the whole screen: a press behind the panel lands on it and goes
    // no further. Shown before the panel's own buttons, so those stay on top of it.
    engine::GameObject& backdrop = AddBox(world, root, "Backdrop", {});
    Layout(backdrop).Stretch();
    p.backdrop = &backdrop.AddComponent<engine::Button>();
    p.backdrop->focusable = false;  // it only stops taps

    // A height of zero or less asks for a panel that fits its contents; the width always comes
    // from the caller.
    const bool fit = size.y <= 0;
    engine::GameObject& frame = AddBox(world, root, "Frame", size);
    p.panel = &frame.AddComponent<engine::Image>(size);
    p.panel->color = palette::Panel;
    p.panel->cornerRadius = 0.18f;
    p.panel->sortingOrder = sortingOrder;

    // The title on a band of its own colour, darkened.
    const float band = TitleBandHeight();
    engine::Image& strip =
        AddImage(world, frame, "TitleBand", {size.x - 2 * metrics::kGap, band}, TitleBandColor(titleColor));
    // Hung from the middle of the top edge, so it stays put however tall the panel becomes. It
    // ignores layout because a fitted frame is itself a stack and would otherwise treat the band
    // as a row.
    Layout(strip.Object()).SetAnchors({0.5f, 1}).SetOffset({0, -kTitleMiddle}).SetIgnoreLayout(true);
    p.title = &AddLabel(world, frame, "Title", title, kTitleSize, titleColor);
    p.title->bold = true;
    p.title->outlineColor = {0, 0, 0, 0.8f};
    p.title->sortingOrder = strip.sortingOrder + 1;
    // The anchors span the panel's width, so the negative width is a margin: one gap on each side.
    Layout(p.title->Object())
        .SetAnchors({0, 1}, {1, 1})
        .SetSize({-2 * metrics::kGap, LineHeight(kTitleSize)})
        .SetOffset({0, -kTitleMiddle - 0.01f})
        .SetIgnoreLayout(true);

    // The top inset reaches down to the middle of the title, past half the band and one gap more,
    // so the body begins a gap below the band. Both the fitted and the fixed panel use it.
    const engine::Padding inside{metrics::kGap, kTitleMiddle + band / 2 + metrics::kGap, metrics::kGap,
                                 metrics::kGap};
    p.body = &AddBox(world, frame, "Body", {});
    auto& body = p.body->AddComponent<engine::VerticalStack>(metrics::kGap).SetStretchChildren(true);
    if (fit) {
        // The panel is as tall as the title and the body's rows: the frame stacks the body, which
        // fits its rows.
        frame.AddComponent<engine::VerticalStack>(0)
            .SetPadding(inside)
            .SetStretchChildren(true)
            .SetFitContent(true);
        body.SetFitContent(true);
    } else {
        // With a fixed height the body fills the panel inside the same margins, and its rows do
        // not change the panel's size.
        Layout(*p.body).Stretch(inside);
    }

    // Must be in place before the close state is set up, since the handler there is bound to this
    // component.
    root.AddComponent<engine::PopupPanel>();
    auto& animator = root.AddComponent<engine::Animator>();
    // Lets the popup open and close at its normal speed while game time is slowed or stopped.
    animator.unscaledTime = true;
    // The colours are copied into the clips here. A part recoloured after AddPopup would be
    // brought back to these values by the next opening or closing.
    const PopupLooks looks{palette::Backdrop, palette::Panel, strip.color, titleColor};
    const int open = animator.AddState("Open", OpenClip(looks));
    // A state without a clip: nothing is animated while the popup simply stands open.
    const int idle = animator.AddState("Shown", nullptr);
    const int close = animator.AddState("Close", CloseClip(looks));
    animator.states[std::size_t(open)].next = idle;
    // Hiding waits for the end of the closing clip; done any earlier, it would cut off the fade.
    animator.states[std::size_t(close)].onEnd.push_back(
        engine::Handler::To(*root.GetComponent<engine::PopupPanel>(), &engine::PopupPanel::Hide));
    // The source -1 is no state's index, so closing is not tied to "Shown" and can also interrupt
    // the opening.
    animator.AddTransition(-1, close, std::string(engine::PopupPanel::kCloseTrigger),
                           engine::AnimatorTransition::When::Trigger);
    animator.defaultState = open;
    p.animator = &animator;

    // Comes last, when the parts, states and handler are complete, so a popup built hidden can be
    // activated later without more setup.
    root.SetActive(shown);
    return p;
}

void AddTitleIcons(engine::World& world, const Popup& popup, std::string_view icon) {
    engine::GameObject& frame = popup.panel->Object();
    const float size = TitleBandHeight() * 0.78f;
    const float edge = metrics::kGap + 0.12f;  // from the panel's side to the icon's
    // The side serves as anchor and pivot at once: 0 pins an icon's left edge near the panel's
    // left, 1 its right edge near the right. The offset changes sign to point inwards both times.
    for (float side : {0.0f, 1.0f}) {
        engine::Image& image = AddImage(world, frame, "TitleIcon", {size, size}, {}, icon);
        // AddImage would place the icon one above the panel, level with the title band; taking the
        // title's order puts it clearly over the band.
        image.sortingOrder = popup.title->sortingOrder;
        Layout(image.Object())
            .SetAnchors({side, 1})
            .SetPivot({side, 0.5f})
            .SetOffset({side == 0 ? edge : -edge, -kTitleMiddle})
            .SetIgnoreLayout(true);
    }
    // The title keeps clear of them.
    const float room = edge + size + 0.05f;
    // Replaces the margin of one gap from AddPopup with the icons' full width plus 0.05, on both
    // sides so that the title stays centred.
    Layout(popup.title->Object()).SetSize({-2 * room, LineHeight(kTitleSize)});
}

void ClosePopup(engine::GameObject& popup) {
    // A popup from AddPopup goes through its PopupPanel; an object without one has no closing to
    // play and is switched off at once.
    if (auto* panel = popup.GetComponent<engine::PopupPanel>())
        panel->Close();
    else
        popup.SetActive(false);
}

// ---------------------------------------------------------------- pieces of the battle's panels

Figure AddCountedFigure(engine::World& world, engine::GameObject& parent, std::string_view valueName,
                        std::string_view caption, float fontSize, engine::Color valueColor, bool shown,
                        std::string_view icon) {
    Figure f;
    // The caption follows the value's size only up to 0.36: a value of 0.5 gets a caption of
    // 0.306, a value of 0.3 one of 0.255.
    const float captionSize = std::min(fontSize, 0.36f) * 0.85f;
    f.row = &AddBox(world, parent, std::string(valueName) + "Row", {0, LineHeight(fontSize)});
    f.value = &AddLabel(world, *f.row, valueName, "0", fontSize, valueColor, engine::TextAlign::Right);
    f.value->bold = true;
    Layout(f.value->Object()).Stretch();
    float lead = 0;  // what the icon takes from the caption's left
    if (!icon.empty()) {
        const float size = captionSize * 1.5f;
        engine::Image& image = AddImage(world, f.value->Object(), "Icon", {size, size}, {}, icon);
        // The icon is a child of the value label and would be ordered one above it; icon and
        // caption are both brought back to the value's level.
        image.sortingOrder = f.value->sortingOrder;
        Layout(image.Object()).Dock({0, 0.5f});
        // A caption of 0.306 has an icon of 0.459, so its text starts 0.579 from the left.
        lead = size + 0.12f;
    }
    f.caption = &AddLabel(world, f.value->Object(), "Caption", caption, captionSize, palette::Caption,
                          engine::TextAlign::Left);
    f.caption->sortingOrder = f.value->sortingOrder;
    Layout(f.caption->Object()).Stretch({lead, 0, 0, 0});
    // Icon and caption hang under the value, so this one switch hides or reveals the whole figure.
    // The row itself stays active and holds its place, which keeps the figures below from moving.
    f.value->Object().SetActive(shown);
    return f;
}

engine::Image& AddRule(engine::World& world, engine::GameObject& parent) {
    // Width 0 relies on a parent that stretches its children, such as a column from AddColumn.
    engine::Image& rule = AddImage(world, parent, "Rule", {0, 0.04f}, {1, 1, 1, 0.25f});
    // AddImage rounds corners by 0.18, far more than this line's thickness of 0.04.
    rule.cornerRadius = 0;
    return rule;
}

engine::VerticalStack& AddBottomColumn(engine::World& world, engine::GameObject& parent,
                                       std::string_view name, float spacing) {
    engine::VerticalStack& column = AddColumn(world, parent, name, spacing);
    // Taken out of the parent's stacking and pinned to its bottom edge over the full width. With
    // the pivot at the bottom, added rows make the column grow upwards.
    Layout(column.Object()).SetIgnoreLayout(true).SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0});
    return column;
}

void AddReopenTrigger(const Popup& popup, std::string_view trigger) {
    engine::Animator& animator = *popup.animator;
    // The state is found by the name AddPopup gave it, so renaming "Open" there would leave the
    // trigger without effect. As with closing, the source -1 lets it fire whichever state the
    // popup is in.
    for (std::size_t i = 0; i < animator.states.size(); ++i)
        if (animator.states[i].name == "Open")
            animator.AddTransition(-1, int(i), std::string(trigger),
                                   engine::AnimatorTransition::When::Trigger);
}

}  // namespace ui
