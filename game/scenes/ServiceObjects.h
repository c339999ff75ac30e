#pragma once
// The platform services every scene carries: the configuration, the main-thread dispatcher, the
// advertisement controller with its facade, and the leaderboard controller. The long-lived ones
// are created by the first scene only; later scenes find them alive.

namespace engine {
class World;
}

/// The advertisement-unit identifiers of our builds.
struct GameConfig;
GameConfig DefaultGameConfig();

/// A rewarded video's payout, for the screens that wait for one: the prize wheel, the free coins,
/// the revive (the advertisement controller's `payRewards`).
void PayRewards(engine::World& world);
/// A rewarded video closed: those screens' requests end (the controller's `endRewardRequests`).
void EndRewardRequests();

/// Adds the service objects to the scene being built.
void AddServiceObjects(engine::World& world);
