#pragma once

/// The current game mode, held by TrackingSceneController.
enum class GameState : int {
    HomeScene = 0,       ///< the home screen (also the value at start-up)
    AdventureScene = 1,  ///< playing a level of the adventure
    EndlessScene = 2,    ///< playing the endless mode
    BeforeStart = 3,     ///< on the level map, choosing a level
    SettingPopup = 4,    ///< the settings panel is open over the home screen
};
