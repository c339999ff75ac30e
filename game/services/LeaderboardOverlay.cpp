/*
 * Builds the leaderboard screen from the local services' board list and the best score stored for
 * each. The rows are filled once, while building, so a score reported later appears only when Show
 * is called again.
 */
#include "game/services/LeaderboardOverlay.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/services/LocalGameServices.h"
#include "game/services/OverlayParts.h"

using namespace overlay;

LeaderboardOverlay& LeaderboardOverlay::Show(engine::World& world, const LocalGameServices& services) {
    // Removed at once, before the new root of the same name is built, so two lists never stand
    // together.
    if (engine::GameObject* open = world.Find("LeaderboardOverlay")) world.DestroyImmediate(*open);
    constexpr float w = 2 * engine::Camera::kHalfWidth;
    world.BeginBuild();
    engine::GameObject& root = Canvas(world, "LeaderboardOverlay", /*modal=*/true);
    Shade(world, root);
    Panel(world, root, "LbCard", {0, 0.2f, 0}, {w - 0.8f, 8.0f}, kCard, 0.3f);
    Text(world, root, "LbHeading", {0, 3.5f, 0}, "LEADERBOARDS", 0.38f, ui::palette::Gold);
    float y = 2.2f;
    int row = 1;
    for (const auto& [board, title] : services.Settings().boards) {
        const std::string n = std::to_string(row++);
        const auto best = services.Best(board);
        Text(world, root, "LbTitle" + n, {0, y, 0}, title, 0.3f, ui::palette::Text);
        Text(world, root, "LbScore" + n, {0, y - 0.6f, 0}, best ? std::to_string(*best) : "-", 0.42f,
             ui::palette::Gold);
        Text(world, root, "LbWhen" + n, {0, y - 1.1f, 0},
             best ? "reported " + services.When(board) : "no score reported yet", 0.2f, ui::palette::Text);
        // Rows start at 2.2 and step by 2: three boards sit at 2.2, 0.2 and -1.8, the last date at
        // -2.9. The card ends at -3.8, so a fourth row would run past it into the close button.
        y -= 2.0f;
    }
    auto& close = Button(world, root, "LbClose", {0, -4.4f, 0}, {2.4f, 0.8f}, "CLOSE");
    auto& screen = root.AddComponent<LeaderboardOverlay>();
    close.AddListener(screen, &LeaderboardOverlay::OnClick_Close);
    // The back key closes this screen and does nothing under it (one key, one step back).
    root.GetComponent<engine::Canvas>()->AddBackListener(screen, &LeaderboardOverlay::OnClick_Close);
    world.EndBuild();
    return screen;
}

void LeaderboardOverlay::OnClick_Close() {
    Destroy(Object());
}
