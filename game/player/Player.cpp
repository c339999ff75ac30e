#include "game/player/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/input/InputState.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/battle/SharedFlags.h"
#include "game/player/ShipDrag.h"
#include "game/sound/FXSound.h"

namespace {
// The lucky-clover shower.
constexpr int kShowerCoins = 15;
constexpr float kBannerTime = 1.0f;
constexpr float kShowerMinX = -2.3f, kShowerMaxX = 2.3f;
constexpr float kShowerMinY = 0.8f, kShowerMaxY = 3.0f;
constexpr float kCoinSoundGap = 0.2f, kCoinGap = 0.3f;
// Half speed while the finger is off the screen; the hint follows a moment later.
constexpr float kReleasedTimeScale = 0.5f;
constexpr float kHintDelay = 0.1f;

engine::Animator* AnimatorOf(const engine::ObjectRef& object) {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponent<engine::Animator>() : nullptr;
}

void SetActive(const engine::ObjectRef& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

BattleShip* BattleShip::Current() {
    return Player::instance.Get();
}

void Player::Awake() {
    gameManager = FindComponent<GameManagerBehavior>(Objects::GameManager);
}

void Player::Start() {
    instance.TakeOver(*this, engine::Lifetime::Scene);
    // The shield booster bought in the shop is spent by this battle.
    if (Prefs().GetInt(Keys::BoughtItem) == Booster::Shield) {
        SetActive(SaveZone, true);
        saveZone = true;
        Prefs().SetInt(Keys::BoughtItem, Booster::None);
    }
}

void Player::ChangeStypeGun(int numberStypeNew) {
    // Only the three families exist; anything else (an item of a kind this ship lacks, a negative
    // index) would switch guns outside the table.
    if (numberStypeNew < 0 || numberStypeNew > 2) return;
    if (numberStypeNew == numberStypeLast) {
        UplevelGun();
        return;
    }
    SetActive(StypeGun[std::size_t(numberStypeLast)], false);
    SetActive(StypeGun[std::size_t(numberStypeNew)], true);
    numberStypeLast = numberStypeNew;
}

void Player::UplevelGun() {
    // Items call this on the battle's ship, which is normally this one.
    Player* ship = instance.Get();
    if (!ship) ship = this;
    GameManagerBehavior* gm = gameManager.Get();
    if (ship->valuegun != kMaxGunLevel) {
        ++ship->valuegun;
        if (gm) gm->Power(gm->Power() + 1);
    } else if (Power && gm && gm->Power() <= kMaxGunLevel - 1) {
        // Power mode holds the guns at 12; the earned level still counts on.
        gm->Power(gm->Power() + 1);
    }
}

void Player::TakePowerBullet() {
    // timePower is left alone: a second power item does not lengthen the mode.
    Power = true;
    SetActive(FlyPower, true);
    valuegun = kMaxGunLevel;
}

void Player::HoldPlayer() {
    SetActive(PauseObj, false);
}

void Player::RealeashPlayer() {
    SetActive(PauseObj, true);
}

void Player::Update() {
    if (Power) {
        timePower -= Time().DeltaTime();
        if (timePower < kPowerBlinkTime)
            if (engine::Animator* anim = AnimatorOf(FlyPower)) anim->SetTrigger(AnimParams::Play);
        if (timePower < 0) {
            timePower = kPowerTime;
            if (const GameManagerBehavior* gm = gameManager.Get()) valuegun = gm->Power();
            Power = false;
            if (engine::GameObject* fly = FlyPower.Get()) {
                if (auto* anim = fly->GetComponent<engine::Animator>())
                    anim->SetBool(AnimParams::Play, false);
                // The blink may have left the glow's parts hidden; the next mode starts whole.
                for (int i = 0; i < 2; ++i)
                    if (engine::GameObject* child = fly->Child(i)) child->SetActive(true);
                fly->SetActive(false);
            }
        }
    }

    // Held steering keys (or the pad) are a finger on the screen: the first held is a touch down, and
    // letting go of the last is a lift, unless the other of the two is still down.
    const engine::InputState& input = Input();
    const bool down = (input.GetMouseButtonDown(0) && !input.Steering()) ||
                      (input.SteerBegan() && !input.GetMouseButton(0) && !input.GetMouseButtonDown(0));
    const bool up = (input.GetMouseButtonUp(0) && !input.Steering()) ||
                    (input.SteerEnded() && !input.GetMouseButton(0) && !input.GetMouseButtonUp(0));
    if (down && SharedFlags::CheckPaused == 0) {
        Time().SetTimeScale(1.0f);
        Invoke(&Player::HoldPlayer, kHintDelay);
    }
    if (engine::GameObject* moved = Object().Parent())
        SteerByKeys(*moved, gameManager.Get(), Time().UnscaledDeltaTime());
    if (up) {
        if (SharedFlags::CheckPaused != 0) {
            Time().SetTimeScale(0.0f);
        } else {
            Time().SetTimeScale(kReleasedTimeScale);
            Invoke(&Player::RealeashPlayer, kHintDelay);
        }
    }
}

void Player::OnMouseDrag() {
    // The ship object carries the collider; its parent "Player_ingame" is what moves.
    if (engine::GameObject* moved = Object().Parent()) DragUnderPointer(*moved, gameManager.Get());
}

void Player::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& clover = other.Object();
    if (!clover.CompareTag(Tags::Clover)) return;
    if (const engine::GameObject* fx = EF_TakeItem.Get()) Spawn(*fx, clover.Position());
    StartRoutine(RandomMoreCoin(engine::ObjectRef(clover)));
}

engine::Routine Player::RandomMoreCoin(engine::ObjectRef other) {
    // Back to the pool, so a clover taken and a clover dropped later are the same instances.
    if (engine::GameObject* clover = other.Get()) Recycle(*clover);

    const engine::ObjectRef banner = goodLuckBanner;
    if (FXSound* fx = FXSound::THIS.Get()) fx->PlayOnce(fx->BonusTime);
    SetActive(banner, true);
    co_await engine::Seconds(kBannerTime);
    SetActive(banner, false);

    for (int i = 0; i < kShowerCoins; ++i) {
        const engine::Vector3 at{Random().Range(kShowerMinX, kShowerMaxX),
                                 Random().Range(kShowerMinY, kShowerMaxY), 0.0f};
        engine::GameObject* coin = nullptr;
        if (const engine::GameObject* prefab = CoinPrefab.Get()) coin = &Spawn(*prefab, at);
        if (const engine::GameObject* fx = CoinPrefabEffect.Get()) Spawn(*fx, at);
        if (FXSound* fx = FXSound::THIS.Get()) fx->PlayRandom(fx->RandomCoins, 5);
        // Thrown up and sideways: vx in -2..1, vy in 3..5.
        const float vx = float(Random().Range(-2, 2));
        const float vy = float(Random().Range(3, 6));
        if (coin)
            if (auto* body = coin->GetComponent<engine::Rigidbody2D>()) body->velocity = {vx, vy};
        co_await engine::Seconds(kCoinSoundGap);
        co_await engine::Seconds(kCoinGap);
    }
    Platform().Assets().UnloadUnusedAssets();
    Platform().Assets().CollectGarbage();
}
