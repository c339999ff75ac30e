/*
 * Builds battle screens from parts placed by hand at fixed offsets, with no layout involved.
 * MakeScreen makes the root, and the other functions hang rows, rules and buttons on the parent
 * they are given. Layering rests on one shared `order`: the backdrop is at order - 1, the frame at
 * order, the title band and rules at + 1, headings, figures and button faces at + 2, and button
 * icons and captions at + 3. Pass the same base to all parts of a screen. Text and MakeIcon
 * differ: they use the order exactly as given.
 */
#include "game/scenes/PanelKit.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "game/scenes/UiBuilder.h"

using engine::Color;
using engine::GameObject;
using engine::Label;
using engine::World;

namespace panelkit {

GameObject& MakeScreen(World& world, GameObject& canvas, std::string_view name, float height,
                       std::string_view title, Color titleColor, std::string_view titleIcon, int order) {
    GameObject& root = world.CreateObject(name, &canvas);
    // At 7.4 the backdrop is wider than the 6.8 view, reaching 0.3 past each side, and its square
    // corners leave no bright gaps at the edges.
    engine::Image& dim =
        ui::MakePanel(world, root, "Backdrop", {0, 0, 0}, {7.4f, 12.8f}, {0, 0, 0.04f, 0.6f});
    dim.cornerRadius = 0;
    dim.sortingOrder = order - 1;
    engine::Image& frame = ui::MakePanel(world, root, "Frame", {0, 0.2f, 0}, {kPanelWidth, height});
    frame.sortingOrder = order;
    // The frame is centred at 0.2, so its top is at 0.2 + height / 2. For a height of 8 that is
    // 4.2 and the title sits at 3.58; the 0.9 band then ends at 4.03, leaving 0.17 of frame above
    // it.
    const float titleY = 0.2f + height / 2 - 0.62f;
    engine::Image& band = ui::MakePanel(world, root, "TitleBand", {0, titleY, 0}, {kPanelWidth - 0.5f, 0.9f},
                                        {titleColor.r * 0.4f, titleColor.g * 0.4f, titleColor.b * 0.4f, 1});
    band.sortingOrder = order + 1;
    Label& heading = ui::MakeLabel(world, root, "Title", {0, titleY, 0}, title, 0.56f, titleColor);
    heading.bold = true;
    heading.outlineColor = {0, 0, 0, 0.8f};
    heading.sortingOrder = order + 2;
    for (float side : {-1.0f, 1.0f})
        MakeIcon(world, root, "TitleIcon", {side * 2.3f, titleY, 0}, 0.6f, titleIcon, order + 2);
    root.SetActive(false);
    return root;
}

Label& MakeFigure(World& world, GameObject& screen, std::string_view name, float y, std::string_view caption,
                  Color color, bool startShown, int order, float size) {
    Label& figure =
        ui::MakeLabel(world, screen, name, {kFigureX, y, 0}, "0", size, color, engine::TextAlign::Right);
    figure.bold = true;
    figure.sortingOrder = order + 2;
    // The caption's position is relative to the figure, which sits at 2.45, so -4.9 puts it at
    // -2.45 on the screen.
    Label& text = ui::MakeLabel(world, figure.Object(), "Caption", {-2 * kFigureX, 0, 0}, caption, 0.3f,
                                ui::palette::Text, engine::TextAlign::Left);
    text.sortingOrder = order + 2;
    figure.Object().SetActive(startShown);
    return figure;
}

Label& MakeCoinFigure(World& world, GameObject& screen, std::string_view name, float y,
                      std::string_view caption, bool startShown, int order) {
    Label& gold = MakeFigure(world, screen, name, y, caption, ui::palette::Gold, startShown, order);
    // The coin leads the caption.
    if (GameObject* text = gold.Object().FindChild("Caption"))
        text->SetLocalPosition({-2 * kFigureX + 0.55f, 0, 0});
    // The coin spans -4.89 to -4.47 relative to the figure, and the caption, moved to -4.35,
    // starts 0.12 after it. As a child of the figure, the coin hides with the row.
    MakeIcon(world, gold.Object(), "CoinIcon", {-2 * kFigureX + 0.22f, 0.02f, 0}, 0.42f, "icon.coin",
             order + 2);
    return gold;
}

void MakeRule(World& world, GameObject& screen, float y, int order) {
    engine::Image& rule =
        ui::MakePanel(world, screen, "Rule", {0, y, 0}, {2 * kFigureX + 0.2f, 0.04f}, {1, 1, 1, 0.25f});
    rule.cornerRadius = 0;
    rule.sortingOrder = order + 1;
}

engine::Button& MakeAction(World& world, GameObject& parent, std::string_view name, engine::Vector3 position,
                           engine::Vector2 size, std::string_view caption, std::string_view icon, Color face,
                           int order) {
    engine::Button& b = ui::MakeButton(world, parent, name, position, size, "", {}, face);
    auto& image = *b.Object().GetComponent<engine::Image>();
    image.sortingOrder = order + 2;
    image.cornerRadius = 0.22f;
    const float iconSize = size.y * 0.62f;
    if (!icon.empty()) {
        // With a caption the icon keeps 0.14 from the left edge; alone it is centred. For a 3.0 by
        // 0.9 button the icon is 0.558 wide and sits at -1.081, and the caption is centred at
        // 0.349, the middle of what remains.
        const float iconX = caption.empty() ? 0 : -size.x / 2 + iconSize * 0.5f + 0.14f;
        MakeIcon(world, b.Object(), "Icon", {iconX, 0, 0}, iconSize, icon, order + 3);
    }
    // The caption centred in the room the icon leaves.
    const float textX = icon.empty() ? 0 : (0.14f + iconSize) / 2;
    // The text shrinks with low buttons: 0.6 high gives 0.216, and from about 0.78 up the cap of
    // 0.28 applies.
    Label& text = ui::MakeLabel(world, b.Object(), "Caption", {textX, -0.01f, 0}, caption,
                                std::min(0.28f, size.y * 0.36f));
    text.bold = true;
    text.outlineColor = {0, 0, 0, 0.5f};
    text.sortingOrder = order + 3;
    return b;
}

Label& Text(World& world, GameObject& parent, std::string_view name, engine::Vector3 position,
            std::string_view text, float size, Color color, int order, bool bold) {
    Label& l = ui::MakeLabel(world, parent, name, position, text, size, color);
    l.sortingOrder = order;
    l.bold = bold;
    return l;
}

engine::Image& MakeIcon(World& world, GameObject& parent, std::string_view name, engine::Vector3 position,
                        float size, std::string_view sprite, int order) {
    engine::Image& icon = ui::MakePanel(world, parent, name, position, {size, size});
    icon.sprite = sprite;
    icon.color = Color::White();
    icon.sortingOrder = order;
    return icon;
}

}  // namespace panelkit
