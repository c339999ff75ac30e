/*
 * Adds two bold, centred labels to the parent, both placed from the same `y` so that they move
 * together.
 */
#include "game/scenes/GameTitle.h"

#include "engine/scene/World.h"
#include "game/scenes/UiBuilder.h"

void AddGameTitle(engine::World& world, engine::GameObject& parent, float y) {
    engine::Label& title = ui::AddLabel(world, parent, "Title", "VEXMOOR", 0.78f, ui::palette::Gold);
    title.bold = true;
    title.outlineColor = {0.35f, 0.08f, 0.0f, 0.95f};
    ui::Layout(title.Object()).SetSize({6.6f, 1.2f}).SetOffset({0, y});
    engine::Label& subtitle =
        ui::AddLabel(world, parent, "Subtitle", "THE CHICKENS ARE BACK", 0.26f, ui::palette::Accent);
    subtitle.bold = true;
    // The home screen's `y` of 3.45 puts this line at 1.65.
    ui::Layout(subtitle.Object()).SetSize({6.6f, 0.5f}).SetOffset({0, y - 1.8f});
}
