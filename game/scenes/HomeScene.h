#pragma once
// The home screen "Main": the title, the coin balance, the menu buttons (adventure, endless with its
// lock, settings, leaderboard, share, the reward places), the chickens flying in, the settings popup and the
// quit confirmation that the back key shows. Objects carry the names of the fields that point at
// them (`btn_Play`, `EndlessBtn`, `UnlockGameObj`, `GoldText`, `panel_Setting1`, `panel_Exit`, ...).

namespace engine {
class World;
}  // namespace engine

/// Builds the home screen into the scene being built.
void BuildHomeScene(engine::World& world);

/// The home screen's button names, shared by the builder and what presses them by name.
namespace HomeNames {
inline constexpr const char* Play = "btn_Play";
inline constexpr const char* Endless = "EndlessBtn";
inline constexpr const char* Setting = "btn_Setting";
inline constexpr const char* CloseSetting = "btn_CloseSetting";
inline constexpr const char* LeaderBoard = "btn_LeaderBoard";
inline constexpr const char* Share = "btn_Share";
}  // namespace HomeNames
