#pragma once
// An animator: trigger and bool parameters, states that each play a clip, and transitions between
// states on those parameters. Advanced once per frame on scaled time (or real time, unscaledTime),
// after the frame steps.
//
// A trigger stays set until a transition consumes it or it is reset; setting a bool of the same
// name to false also clears it (the game uses both forms on one parameter). A non-looping state's
// clip raises its end handlers once when it reaches its length and then moves to its `next` state
// when it has one.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handler.h"

namespace engine {

/// One state of an animator.
struct AnimatorState {
    std::string name;
    /// Null: the state animates nothing.
    ClipPtr clip;
    float speed = 1.0f;
    /// Index of the state that follows when a non-looping clip ends; -1 stays.
    int next = -1;
    /// Called when the clip ends (once per play; each loop of a looping clip counts as an end).
    std::vector<Handler> onEnd;
};

/// A move between states when a parameter allows it.
struct AnimatorTransition {
    enum class When { Trigger, BoolTrue, BoolFalse };
    /// -1: from any state (never into the state already playing).
    int from = -1;
    int to = 0;
    std::string parameter;
    When when = When::Trigger;
};

/// Parameters, states and transitions of one object.
class Animator : public Behaviour<Animator> {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    /// The state entered on activation.
    int defaultState = 0;
    /// Advances on real time instead of scaled time: UI that animates on a paused screen.
    bool unscaledTime = false;

    /// Adds a state and returns its index.
    int AddState(std::string name, ClipPtr clip, int next = -1);
    /// Adds a transition.
    void AddTransition(int from, int to, std::string parameter, AnimatorTransition::When when);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    /// The value of a bool or trigger parameter (false when never set).
    bool GetBool(std::string_view name) const;

    /// Switches to the named state now, from its start.
    void Play(std::string_view state);
    /// The playing state's name (empty without states).
    const std::string& CurrentState() const;
    /// Seconds into the playing state.
    float StateTime() const { return time_; }

    /// Advances by `dt` scaled seconds: transitions first, then the clip (the world calls it).
    void Advance(float dt);

    /// Sizes the room its end handlers are called from, a few nesting levels deep, so that raising
    /// them in play allocates nothing (the pool's warm-up calls it).
    void ReserveEndCalls() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        std::string name;
        bool value = false;
    };
    Param* FindParam(std::string_view name);
    void Enter(int state);
    void Apply();
    bool MovesOwnPosition() const;
    void RestorePosition();

    std::vector<Param> params_;
    int current_ = -1;
    float time_ = 0;
    bool ended_ = false;
    Vector3 basePosition_{};
};

}  // namespace engine
