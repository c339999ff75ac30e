#pragma once
// A component that writes every engine callback it gets into a shared log, as "Name.Callback", so a
// test can compare the order of a whole frame against one expected list. Optional hooks let a test
// act at a given callback (spawn, destroy, start a sequence) without a new component class.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"

namespace support {

using CallLog = std::vector<std::string>;

/// Records its callbacks into `log`, each as "<object name>.<callback>".
class Recorder : public engine::Behaviour<Recorder> {
public:
    CallLog* log = nullptr;
    /// Written instead of the object's name when set (two recorders on one object).
    std::string label;
    /// Skips FixedUpdate and Update entries (they swamp lifecycle logs over many frames).
    bool quietSteps = false;

    std::function<void(Recorder&)> onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onDisable, onDestroy;
    std::function<void(Recorder&, engine::Collider2D&)> onTrigger;

    explicit Recorder(CallLog* l = nullptr, std::string labelText = {})
        : log(l), label(std::move(labelText)) {}

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override {
        if (!quietSteps) Write("FixedUpdate");
        if (onFixedUpdate) onFixedUpdate(*this);
    }
    void Update() override {
        if (!quietSteps) Write("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        Write("Trigger(" + other.Object().Name() + ")");
        if (onTrigger) onTrigger(*this, other);
    }
    void OnMouseDrag() override { Write("OnMouseDrag"); }

    /// Appends "<name>.<what>" to the log.
    void Write(std::string_view what) const {
        if (log) log->push_back((label.empty() ? Object().Name() : label) + "." + std::string(what));
    }

    /// A sequence that waits once and then writes `what`.
    engine::Routine WaitThenWrite(engine::detail::WaitFor wait, std::string what) {
        co_await wait;
        Write(what);
    }
    /// A sequence that waits for the next frame, then for `wait`, then writes `what`.
    engine::Routine NextFrameThenWrite(engine::detail::WaitFor wait, std::string what) {
        co_await engine::NextFrame();
        co_await wait;
        Write(what);
    }

private:
    void Note(std::string_view what, const std::function<void(Recorder&)>& hook) {
        Write(what);
        if (hook) hook(*this);
    }
};

/// Runs `frames` frames of `dt` real seconds each.
inline void RunFrames(engine::World& world, int frames, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) world.Frame(dt);
}

/// The entries of `log` that start with `prefix`.
inline CallLog Only(const CallLog& log, std::string_view prefix) {
    CallLog out;
    for (const auto& e : log)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

}  // namespace support
