#include "app/RunLoop.h"

#include <algorithm>
#include <unordered_map>

#include "app/Autoplay.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/content/ContentCatalog.h"
#include "game/enemies/MoveEnemy.h"
#include "game/pickups/MoveItem.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/headless/InputScript.h"

namespace {
// Counts what comes into play and what leaves it, from the colliders in play after each frame: a
// collider's activation key is new each time its object comes into play, so a key seen for the first
// time is a new bullet, and a key gone is an object that left. The game is only looked at.
class FigureWatch {
public:
    void AfterFrame(engine::World& world, RunSummary& s) {
        const engine::GameObject* ship = world.Find(Objects::PlayerIngame);
        const bool shipLost = hadShip_ && !ship;
        hadShip_ = ship != nullptr;
        int bullets = 0;
        now_.clear();
        for (const engine::Collider2D* c : world.Physics().Colliders()) {
            const engine::GameObject& o = c->Object();
            const int layer = o.Layer();
            Kind kind;
            if (layer == Layers::PlayerBullets)
                kind = Kind::Shot;
            else if (layer == Layers::EnemyBullets)
                kind = Kind::EnemyShot;
            else if (layer == Layers::Enemies && o.GetComponent<MoveEnemy>())
                kind = Kind::Enemy;
            else if (layer == Layers::Pickups && o.GetComponent<MoveItem>())
                kind = Kind::Item;
            else
                continue;
            if (kind == Kind::Shot || kind == Kind::EnemyShot) ++bullets;
            const engine::Vector2 at(o.Position());
            now_[c->ActivationKey()] = {kind, at};
            if (!last_.contains(c->ActivationKey())) {
                if (kind == Kind::Shot) ++s.shotsFired;
                if (kind == Kind::EnemyShot) ++s.enemyShots;
            }
        }
        s.bulletsMax = std::max(s.bulletsMax, bullets);
        for (const auto& [key, seen] : last_) {
            if (now_.contains(key)) continue;
            if (seen.kind == Kind::Item && seen.at.y > MoveItem::kBottomLimit + 0.3f) ++s.itemsTaken;
            // An enemy that goes with the ship rammed it; one far below the view met the zone.
            const bool rammed = shipLost && engine::Vector3::Distance(seen.at, shipAt_) < 2.0f;
            if (seen.kind == Kind::Enemy && !rammed && seen.at.y > -7.0f) ++s.kills;
        }
        std::swap(last_, now_);
        if (ship) shipAt_ = engine::Vector2(ship->Position());
    }

private:
    enum class Kind { Shot, EnemyShot, Enemy, Item };
    struct Seen {
        Kind kind;
        engine::Vector2 at;
    };
    std::unordered_map<std::uint32_t, Seen> last_, now_;
    bool hadShip_ = false;
    engine::Vector2 shipAt_{};
};
}  // namespace

bool PrepareRun(engine::World& world, const RunOptions& options, headless::InputScript& script,
                std::string& error) {
    RegisterScenes(world.Scenes());
    if (world.Scenes().BuildIndexOf(options.scene) < 0) {
        error = "no scene named \"" + options.scene + "\" (see --list-scenes)";
        return false;
    }
    ContentErrors contentErrors;  // a bad level file is an error of the run, not a battle without turns
    ContentCatalog::Level(options.scene, contentErrors);
    if (!contentErrors.empty()) {
        for (const ContentError& e : contentErrors) error += (error.empty() ? "" : "\n") + e.Text();
        return false;
    }
    return options.input.empty() || script.Load(options.input, error);
}

std::int64_t RunFrames(engine::World& world, const RunOptions& options, const RunEnd& end,
                       headless::InputScript& script, FrameHost& host, RunSummary& summary) {
    Autoplay autoplay;
    FigureWatch figures;
    std::int64_t frame = 0;
    while (frame < end.frames && host.BeginFrame(world, frame)) {
        const double dt = host.FrameTime(frame);
        script.Apply(frame, world);
        if (options.autoplay) autoplay.Step(world, dt);
        world.Frame(dt);
        figures.AfterFrame(world, summary);
        const bool hostGoesOn = host.EndFrame(world, frame, dt);
        ++frame;
        if (!hostGoesOn || (end.atOutcome && Outcome(world) != "running")) break;
    }
    summary.scene = options.scene;
    summary.seed = options.seed;
    Summarise(world, frame, summary);
    return frame;
}
