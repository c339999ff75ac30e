#include "game/enemies/MoveEnemy.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Saturating.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/battle/BattleShip.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/battle/SharedFlags.h"
#include "game/sound/FXSound.h"
#include "game/sound/Music.h"

namespace {
// A hunt of no duration would divide by zero; it falls at the speed of a one-frame hunt instead.
constexpr float kShortestHunt = 1.0f / 60.0f;

engine::Vector3 Flat(engine::Vector3 p, float depth) {
    return {p.x, p.y, depth};
}

bool CentredWithin(const engine::ObjectRef& container, float window) {
    const engine::GameObject* o = container.Get();
    if (!o) return false;
    const float x = o->Position().x;
    return x > -window && x < window;
}
}  // namespace

void MoveEnemy::moveparabol(engine::Vector3 start, engine::Vector3 end, float t) {
    if (!(t > 0.0f)) t = kShortestHunt;
    PlayerY = end.y;
    vx = (end.x - start.x) / t;
    vy = (end.y - start.y + 0.5f * kFallGravity * t * t) / t;
    elapse_time = 0.0f;
}

void MoveEnemy::ScoreAdd() {
    GameManagerBehavior* gm = gameManager.Get();
    if (!gm) return;
    gm->Checklucky(gm->Checklucky() + 1);
    // Score additions saturate at the 32-bit range instead of overflowing.
    gm->Score(engine::SaturatingAdd(gm->Score(), scoreBonus));
}

void MoveEnemy::Start() {
    gameManager = FindComponent<GameManagerBehavior>(Objects::GameManager);
    if (!waypoints.empty())
        if (const engine::GameObject* first = waypoints.front().Get())
            Object().SetPosition(first->Position());
}

void MoveEnemy::Update() {
    const float dt = Time().DeltaTime();
    if (beginMove) WalkPath(dt);
    if (checkInHunt) StartHunt();
    if (beginHunt) Fall(dt);
    if (checkOutHunt) ReturnToSlot(dt);
    if (huntAlone && beginHuntAlone) StartLoneHunt();
}

bool MoveEnemy::MoveTo(engine::Vector3 target, float maxStep) {
    const engine::Vector3 p = engine::Vector3::MoveTowards(Object().Position(), target, maxStep);
    Object().SetPosition(p);
    return p == target;
}

void MoveEnemy::WalkPath(float dt) {
    const int count = int(waypoints.size());
    if (count < 2) return;
    const engine::GameObject* next = waypoints[std::size_t(currentWaypoint + 1)].Get();
    if (!next) {
        // The point is gone (a lone hunt's marker taken away with an earlier deactivation): the walk
        // ends here, and a lone hunter aims afresh.
        beginMove = false;
        if (huntAlone) beginHuntAlone = true;
        return;
    }
    if (!MoveTo(Flat(next->Position(), 0.0f), speed * dt)) return;
    if (currentWaypoint < count - 2) {
        ++currentWaypoint;
    } else {
        if (loop) {
            currentWaypoint = 0;  // point 0 is only the starting place: head for point 1 again
        } else {
            if (lastSpawnChicken)
                if (auto* ani = FindComponent<engine::Animator>(Objects::ChickenHouse))
                    ani->SetTrigger(AnimParams::Move);
            beginMove = false;
        }
        if (huntAlone) beginHuntAlone = true;
    }
}

void MoveEnemy::StartHunt() {
    if (!CentredWithin(ChickenHouse, kHuntStartWindow)) return;
    // A chicken still on its way in leaves its path for the dive: were it to keep walking, the walk
    // would pull it towards its next point and the return towards its slot, and on the line between
    // the two it would stand still for good. It takes the walk up again once back (see Rejoin).
    if (beginMove) {
        beginMove = false;
        walkCut_ = true;
    }
    Object().SetParent(ChickenStartHunt.Get(), true);
    beginHunt = true;
    checkInHunt = false;
}

void MoveEnemy::Fall(float dt) {
    engine::GameObject& self = Object();
    if (!(self.Position().y > PlayerY)) {
        checkOutHunt = true;
        beginHunt = false;
        return;
    }
    engine::Vector3 step{vx * dt, HeSovy * dt * (vy - kFallGravity * elapse_time), 0.0f};
    // The step is given in the enemy's own axes.
    if (const float degrees = self.Rotation(); degrees != 0.0f) {
        const float r = degrees * 3.14159265f / 180.0f;
        const float c = engine::math::Cos(r), s = engine::math::Sin(r);
        step = {c * step.x - s * step.y, s * step.x + c * step.y, 0.0f};
    }
    engine::Vector3 p = self.Position() + step;
    p.z = -1.0f;
    self.SetPosition(p);
    elapse_time += dt * HeSoelapse_time;
}

void MoveEnemy::ReturnToSlot(float dt) {
    if (waypoints.empty()) return;
    const engine::GameObject* slot = waypoints.back().Get();
    if (!slot) return;
    const bool arrived = MoveTo(Flat(slot->Position(), 1.0f), speed * dt);
    // Joining while the formation is off centre would leave the enemy off its slot for the rest of
    // the turn.
    if (!arrived || !CentredWithin(ChickenHouse, kReturnWindow)) return;
    Object().SetParent(ChickenHouse.Get(), true);
    checkOutHunt = false;
    Rejoin();
}

void MoveEnemy::Rejoin() {
    if (!walkCut_) return;
    walkCut_ = false;
    // The slot is the path's end, so a cut walk ends here as a finished one would: the sway starts on
    // the last chicken's arrival, a looping enemy goes round again, a lone hunter is due.
    if (loop) {
        beginMove = true;
    } else if (lastSpawnChicken) {
        if (engine::GameObject* house = Find(Objects::ChickenHouse))
            if (auto* ani = house->GetComponent<engine::Animator>()) ani->SetTrigger(AnimParams::Move);
    }
    if (huntAlone) beginHuntAlone = true;
}

void MoveEnemy::StartLoneHunt() {
    // A hunt due while the formation's dive has the chicken waits until it is back: the marker
    // stands in for its slot, and walking at it while returning to it would hold the chicken there.
    if (beginHunt || checkOutHunt) return;
    const engine::GameObject* ship = Find(Objects::PlayerIngame);
    if (!ship) return;  // the due hunt waits for the ship to come back
    if (waypoints.size() < 2) waypoints.resize(2);
    currentWaypoint = 0;
    waypoints[0] = engine::ObjectRef(Object());
    if (!Dot) {
        if (const engine::GameObject* prefab = DotPrefab.Get())
            Dot = Spawn(*prefab, ship->Position());
        else
            Dot = GetWorld().CreateObject("Dot");
    }
    Dot->SetPosition(ship->Position());
    waypoints[1] = Dot;
    beginHuntAlone = false;
    beginMove = true;
}

void MoveEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.Object().CompareTag(Tags::Player)) RamShip(other.Object());
}

void MoveEnemy::RamShip(engine::GameObject& touched) {
    // Once the battle is decided the enemy flies through the ship, as the bullets do: a late diver
    // must not wreck the ship under the victory panel.
    if (const GameManagerBehavior* gm = gameManager.Get(); gm && gm->gameOver) return;
    BattleShip* player = BattleShip::Current();
    if (player && player->saveZone) {
        // The shield takes the blow.
        player->saveZone = false;
        if (engine::GameObject* shield = player->SaveZone.Get()) shield->SetActive(false);
    } else {
        const engine::Vector3 where = touched.Position();
        engine::GameObject* ship = touched.Parent() ? touched.Parent() : &touched;
        ship->SetActive(false);
        if (GameManagerBehavior* gm = gameManager.Get()) gm->Defeat();
        if (Music* music = Music::THIS.Get())
            if (auto* source = music->musicAudioSource.Get()) source->Stop();
        if (FXSound* fx = FXSound::THIS.Get()) {
            if (auto* source = fx->fxSound.Get()) source->Stop();
            fx->PlayRandom(fx->PlayerDie, 3);
        }
        if (const engine::GameObject* effect = EF_PlayerDie.Get()) Spawn(*effect, where);
    }
    if (SharedFlags::CheckVibrate == 1) Platform().Device().Vibrate();
    // A boss rams on; an ordinary enemy is spent (no score, no drop).
    if (Object().CompareTag(Tags::Enemy)) Recycle(Object());
}

void MoveEnemy::DropDot() {
    if (engine::GameObject* dot = Dot.Get()) Recycle(*dot);
    Dot = nullptr;
}

void MoveEnemy::OnDisable() {
    DropDot();
}

void MoveEnemy::OnDestroy() {
    DropDot();
}
