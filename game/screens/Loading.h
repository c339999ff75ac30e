#pragma once
// The loading scene: the game starts here, shows its progress bar while the start-up work settles,
// then loads the build index saved under "ScenesIDLoad" (the home screen when it was never written).

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/time/Routine.h"

class Loading : public engine::Behaviour<Loading> {
public:
    /// Seconds the loading scene stays up.
    static constexpr float kWait = 1.0f;
    /// The bar's fill, scaled along x from 0 to 1 as the wait goes (optional).
    engine::ObjectRef progressBar;
    /// How far the start-up work is, 0 to 1 (optional): the scene stays, and the bar follows it,
    /// until it reaches 1.
    std::function<float()> buildProgress;

    /// The build index the wait ends on: "ScenesIDLoad", or 0 (the home screen) when that index is
    /// out of range or is the loading scene itself, which would load itself for ever.
    int TargetIndex();

    void Start() override;
    void Update() override;

private:
    engine::Routine WaitLoading();
    float elapsed_ = 0;
};
