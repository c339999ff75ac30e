#pragma once
// The level map "Map_Level": a scrolling path of the 23 level buttons ("btn_Level1" … "btn_Level23",
// level 1 at the bottom) joined by path pieces ("ConnectLV0" …), the selection ring `SaveZone`, the
// marker `ImageCheck` with the selected level's number, the back button `btn_Exit`, and the
// pre-level shop that a level button opens over the map.

namespace engine {
class World;
}  // namespace engine

/// Builds the level map into the scene being built.
void BuildLevelMapScene(engine::World& world);

namespace LevelMapLayout {
/// Vertical distance between two level buttons.
inline constexpr float kStep = 1.45f;
/// The name of level button `number` (1 to 23).
inline constexpr const char* kButtonPrefix = "btn_Level";
}  // namespace LevelMapLayout
