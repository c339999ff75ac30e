#pragma once
// The player's ship: gun family and level, the timed power-bullet mode, the shield bought before the
// battle, the slow motion while the finger is off the screen, the drag and the lucky-clover shower.
//
// A hit on the ship is applied by whoever hits it (enemy bodies and bullets), not here: when
// `saveZone` is true the hitter sets it to false and hides `SaveZone` (the shield takes the blow);
// otherwise it deactivates the ship's parent "Player_ingame" and calls the battle state's Defeat().
// Reach the ship of the battle through `Player::instance`.

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Singleton.h"
#include "game/battle/BattleShip.h"

class GameManagerBehavior;

/// The ship's component, on the object tagged "Player" under "Player_ingame" (which is what moves).
class Player : public engine::Behaviour<Player, BattleShip> {
public:
    /// Gun level of power mode, and the highest level there is.
    static constexpr int kMaxGunLevel = 12;
    /// Scaled seconds of one power mode.
    static constexpr float kPowerTime = 6.0f;
    /// The power visual starts blinking out when this little of power mode is left.
    static constexpr float kPowerBlinkTime = 1.5f;
    /// The ship is held at this depth, in front of the play plane.
    static constexpr float kShipZ = -2.0f;

    /// The ship of the current battle, set when its scene starts.
    static inline engine::Singleton<Player> instance{};

    /// The battle state, found on "GameManager" on creation.
    engine::Ref<GameManagerBehavior> gameManager;
    /// Gun objects of families 0, 1 and 2; exactly one is active.
    std::array<engine::ObjectRef, 3> StypeGun{};
    /// Index into StypeGun of the active family.
    int numberStypeLast = 0;
    /// The level (1..12) at which the active gun fires its next volley.
    int valuegun = 1;
    /// The power-bullet visual: active only in power mode; its animator has the parameter "play".
    engine::ObjectRef FlyPower;
    /// Power mode is on.
    bool Power = false;
    /// Scaled seconds of power mode left.
    float timePower = kPowerTime;
    // The shield, `SaveZone` and `saveZone`, is the BattleShip's.
    /// Shown while the finger is off the screen.
    engine::ObjectRef PauseObj;
    /// The HUD's good-luck banner, shown at the start of the clover's coin shower.
    engine::ObjectRef goodLuckBanner;
    /// Effect template spawned where a lucky clover is taken.
    engine::ObjectRef EF_TakeItem;
    /// Coin template of the clover shower (has a Rigidbody2D).
    engine::ObjectRef CoinPrefab;
    /// Effect template spawned with each coin of the shower.
    engine::ObjectRef CoinPrefabEffect;

    void ChangeStypeGun(int numberStypeNew) override;
    void UplevelGun() override;
    void TakePowerBullet() override;
    /// Hides PauseObj (the finger is on the screen).
    void HoldPlayer();
    /// Shows PauseObj (the finger is off the screen).
    void RealeashPlayer();
    /// The lucky-clover shower: removes the clover, shows the banner, drops 15 coins.
    engine::Routine RandomMoreCoin(engine::ObjectRef other);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnMouseDrag() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
