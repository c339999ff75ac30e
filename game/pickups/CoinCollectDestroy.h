#pragma once
// Gives a finished effect back to the object pool; bound to the end of the effect's animation.

#include "engine/scene/Component.h"

/// Recycles its own object when its effect has played.
class CoinCollectDestroy : public engine::Behaviour<CoinCollectDestroy> {
public:
    /// Recycles the object, then waits for the next frame.
    engine::Routine Destroy();
    /// Starts Destroy(); the handler an animation's end event is bound to.
    void OnEffectEnd();
};
