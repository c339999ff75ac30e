#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// The boss's pattern cycler: keeps one pattern object active at a time; when its series is done,
/// deactivates it, waits 2 seconds and activates the next, wrapping to the first after the last, for
/// as long as the ship is in play. Starts the boss music when it comes on.
class BulletBossControl : public engine::Behaviour<BulletBossControl> {
public:
    /// Scaled seconds between one pattern's end and the next one's start.
    static constexpr float kSwitchPause = 2.0f;

    /// The pattern objects, in cycle order.
    std::vector<engine::ObjectRef> Level;
    /// Index of the active pattern object.
    int level_current = 0;
    /// The active pattern has completed its series.
    bool spawnedAll = false;
    /// 1 while a switch to the next pattern is pending, else 0.
    int count = 0;

    /// Activates the next pattern object (wrapping to the first).
    void NextLevel();
    /// The switch: waits 2 scaled seconds, then the next pattern.
    engine::Routine Wait2TurnSpawn();

    void OnEnable() override;
    void Update() override;

private:
    void SetPatternActive(bool active);
};
