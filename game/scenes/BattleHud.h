#pragma once
// The battle's on-screen display on the kit: the top bar (score and power at the left, the level in
// the middle, the coins and the pause button at the right) and the wave and good-luck banners. Each
// piece is named after the battle-state field that points at it.

namespace engine {
class World;
class GameObject;
class Label;
class Button;
}  // namespace engine

/// The pieces of the HUD that the battle's components point at.
struct BattleHud {
    engine::Label* score = nullptr;
    engine::Label* coinText = nullptr;
    engine::GameObject* coinIcon = nullptr;  ///< where picked-up coins fly to (tagged "Finish")
    engine::Label* power = nullptr;
    engine::Label* levelInfo = nullptr;
    engine::Label* waveLabel = nullptr;
    engine::Label* waveMax = nullptr;
    engine::Label* finalWave = nullptr;
    engine::GameObject* goodLuck = nullptr;  ///< the banner of the lucky-clover coin shower
    engine::Button* pause = nullptr;
};

/// Builds the HUD into `canvas` (a play-box canvas).
BattleHud BuildBattleHud(engine::World& world, engine::GameObject& canvas);
