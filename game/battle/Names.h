#pragma once
// The names through which the game's parts find each other: saved keys, scenes, objects, tags,
// animation parameters. Every other file quotes these constants, never the texts.

#include <string>
#include <string_view>

#include "game/sound/SoundSwitches.h"

/// Keys of the preference store.
namespace Keys {
inline constexpr std::string_view GOLD = "GOLD";
inline constexpr std::string_view TotalLevelDone = "TotalLevelDone";
inline constexpr std::string_view Level = "Level";
/// Followed by the level number in decimal: "HighScore_7".
inline constexpr std::string_view HighScorePrefix = "HighScore_";
inline constexpr std::string_view HighScoreEndless = "HighScoreEndless";
inline constexpr std::string_view BestScoreAll = "BestScoreAll";
inline constexpr std::string_view BoughtItem = "BoughtItem";
inline constexpr std::string_view Music = SoundSwitches::Music;
inline constexpr std::string_view Sound = SoundSwitches::Sound;
inline constexpr std::string_view FirstOnApp = SoundSwitches::FirstOnApp;
/// The vibration switch: 0 = off; missing or 1 = on.
inline constexpr std::string_view Vibrate = "Vibrate";
inline constexpr std::string_view ScenesIDLoad = "ScenesIDLoad";
inline constexpr std::string_view NextFreeRewardTime = "ZEPRA_NEXT_FREE_REWARD_TIME";
inline constexpr std::string_view NextDailyRewardTime = "ZEPRA_NEXT_DAILY_REWARD_TIME";
inline constexpr std::string_view FreeAdsNumber = "FreeAdsNumber";
/// Coins a reward has been decided to pay and not yet paid into "GOLD" (game/rewards/RewardLedger.h).
inline constexpr std::string_view RewardsOwed = "RewardsOwed";

/// "HighScore_" + level.
inline std::string HighScore(int level) {
    return std::string(HighScorePrefix) + std::to_string(level);
}
}  // namespace Keys

/// Values of "BoughtItem": the booster bought for the next battle.
namespace Booster {
inline constexpr int None = 0;
inline constexpr int Items = 1;
inline constexpr int Power = 2;
inline constexpr int Shield = 3;
}  // namespace Booster

/// Scene names.
namespace Scenes {
inline constexpr std::string_view Main = "Main";
inline constexpr std::string_view MapLevel = "Map_Level";
/// The home screen's start button asks for the map under this spelling.
inline constexpr std::string_view MapLevelLower = "Map_level";
/// Followed by the level number: "Level1" … "Level23".
inline constexpr std::string_view LevelPrefix = "Level";
inline constexpr std::string_view Endless = "Endless";
inline constexpr std::string_view Loading = "Loading";
inline constexpr int kLevelCount = 23;

/// "Level" + number.
inline std::string Level(int number) {
    return std::string(LevelPrefix) + std::to_string(number);
}
}  // namespace Scenes

/// Object names looked up in the active scene.
namespace Objects {
inline constexpr std::string_view GameManager = "GameManager";
inline constexpr std::string_view LevelManager = "LevelManager";
inline constexpr std::string_view PlayerIngame = "Player_ingame";
inline constexpr std::string_view ChickenHouse = "ChickenHouse";
inline constexpr std::string_view CanvasInGame = "Canvas_InGame";
/// The good-luck banner among the children of "Canvas_InGame".
inline constexpr std::string_view GoodLuck = "GoodLuck";
}  // namespace Objects

/// Tags.
namespace Tags {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Enemy = "enemy";
inline constexpr std::string_view Boss = "boss";
inline constexpr std::string_view Clover = "Clover";
inline constexpr std::string_view Finish = "Finish";
}  // namespace Tags

/// Animation parameters the game sets.
namespace AnimParams {
inline constexpr std::string_view Move = "move";
inline constexpr std::string_view Hit = "Hit";
inline constexpr std::string_view Play = "play";
inline constexpr std::string_view Bool = "bool";
inline constexpr std::string_view Running = "Running";
inline constexpr std::string_view Reward = "Reward";
inline constexpr std::string_view Activate = "activate";
inline constexpr std::string_view Deactivate = "deactivate";
}  // namespace AnimParams

/// Physics layers; the battle's collision matrix keeps pairs that never matter apart.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int Ship = 1;
inline constexpr int Enemies = 2;
inline constexpr int PlayerBullets = 3;
inline constexpr int EnemyBullets = 4;
inline constexpr int Pickups = 5;
inline constexpr int Zones = 6;
}  // namespace Layers

/// Objects of the battle scene that are reached through references, named for readability.
namespace BattleObjects {
/// The temporary parent of a hunting chicken.
inline constexpr std::string_view ChickenStartHunt = "ChickenStartHunt";
/// The zone below the view that takes strays out of play.
inline constexpr std::string_view DestroyZone = "DestroyZone";
/// A boss's gun object: the pattern cycler, with the pattern objects under it.
inline constexpr std::string_view ShotBoss = "ShotBoss";
}  // namespace BattleObjects
