/*
 * Holds the loading scene until both the fixed wait and the start-up work are over, then loads the
 * saved scene. Update only draws the bar; the routine begun in Start decides when to leave, and
 * TargetIndex decides where to.
 */
#include "game/screens/Loading.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "game/battle/Names.h"

int Loading::TargetIndex() {
    const int wanted = Prefs().GetInt(Keys::ScenesIDLoad);
    const int self = Scenes().BuildIndexOf(Scenes::Loading);
    if (wanted >= 0 && wanted < Scenes().SceneCount() && wanted != self) return wanted;
    Log().Write("Loading: \"" + std::string(Keys::ScenesIDLoad) + "\" holds " + std::to_string(wanted) +
                ", not a scene to go on to; loading the home screen");
    // A negative lookup result becomes index 0.
    return std::max(0, Scenes().BuildIndexOf(Scenes::Main));
}

void Loading::Start() {
    StartRoutine(WaitLoading());
}

void Loading::Update() {
    elapsed_ += Time().DeltaTime();
    if (engine::GameObject* bar = progressBar.Get()) {
        engine::Vector3 s = bar->LocalScale();
        const float built = buildProgress ? buildProgress() : 1.0f;
        // The slower of the two sets the bar: 0.5 s elapsed with the build at 0.3 shows 0.3.
        s.x = std::clamp(std::min(elapsed_ / kWait, built), 0.0f, 1.0f);
        bar->SetLocalScale(s);
    }
}

engine::Routine Loading::WaitLoading() {
    co_await engine::Seconds(kWait);
    // An unset buildProgress counts as finished, so only the fixed wait applies.
    if (buildProgress && buildProgress() < 1.0f)
        co_await engine::WaitUntil([this] { return buildProgress() >= 1.0f; });
    Scenes().LoadScene(TargetIndex());
}
