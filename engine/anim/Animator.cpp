#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/render/Visual.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// End handlers run from a copy: one may recycle this animator's object and have the pool hand it out
// again, which rewrites the state list mid-call. The copies live outside the animator, one per
// nesting depth, and keep their storage; ReserveEndCalls sizes them ahead, so raising an end
// allocates nothing in play.
constexpr std::size_t kReservedDepths = 4;
std::deque<std::vector<Handler>>& EndCalls() {
    static thread_local std::deque<std::vector<Handler>> scratch;
    return scratch;
}
void RaiseEnd(const std::vector<Handler>& handlers) {
    static thread_local std::size_t depth = 0;
    auto& scratch = EndCalls();
    if (depth == scratch.size()) scratch.emplace_back();
    std::vector<Handler>& calls = scratch[depth++];
    calls.assign(handlers.begin(), handlers.end());
    for (const Handler& h : calls) h();
    calls.clear();
    --depth;
}

}  // namespace

void Animator::ReserveEndCalls() const {
    std::size_t most = 0;
    for (const AnimatorState& s : states) most = std::max(most, s.onEnd.size());
    auto& scratch = EndCalls();
    while (scratch.size() < kReservedDepths) scratch.emplace_back();
    for (auto& calls : scratch) calls.reserve(most);
}

namespace {
// The object a track drives: `path` names a child, or a child's child as "Frame/Title".
GameObject* TrackTarget(GameObject& self, std::string_view path) {
    GameObject* o = &self;
    while (o && !path.empty()) {
        const std::size_t slash = path.find('/');
        o = o->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return o;
}
}  // namespace

int Animator::AddState(std::string name, ClipPtr clip, int next) {
    states.push_back(AnimatorState{std::move(name), std::move(clip), 1.0f, next, {}});
    return int(states.size()) - 1;
}

void Animator::AddTransition(int from, int to, std::string parameter, AnimatorTransition::When when) {
    // The parameter exists from the start, so copies of a template never add it in play.
    FindParam(parameter);
    transitions.push_back(AnimatorTransition{from, to, std::move(parameter), when});
}

Animator::Param* Animator::FindParam(std::string_view name) {
    for (auto& p : params_)
        if (p.name == name) return &p;
    params_.push_back(Param{std::string(name), false});
    return &params_.back();
}

void Animator::SetTrigger(std::string_view name) {
    FindParam(name)->value = true;
}
void Animator::ResetTrigger(std::string_view name) {
    FindParam(name)->value = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    FindParam(name)->value = value;
}
bool Animator::GetBool(std::string_view name) const {
    for (auto& p : params_)
        if (p.name == name) return p.value;
    return false;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return current_ >= 0 && current_ < int(states.size()) ? states[std::size_t(current_)].name : none;
}

void Animator::Play(std::string_view state) {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) Enter(int(i));
}

void Animator::Enter(int state) {
    current_ = state;
    time_ = 0;
    ended_ = false;
    basePosition_ = Object().LocalPosition();
    Apply();
}

void Animator::OnEnable() {
    GetWorld().ActiveAnimators().push_back(this);
    if (!states.empty()) Enter(std::clamp(defaultState, 0, int(states.size()) - 1));
}

void Animator::OnDisable() {
    std::erase(GetWorld().ActiveAnimators(), this);
    // Positions are offsets from where the state began: put the object back there.
    RestorePosition();
}

void Animator::Advance(float dt) {
    if (current_ < 0) return;
    for (const auto& t : transitions) {
        if (t.from != -1 && t.from != current_) continue;
        if (t.from == -1 && t.to == current_) continue;
        Param* p = FindParam(t.parameter);
        bool fire = t.when == AnimatorTransition::When::BoolFalse ? !p->value : p->value;
        if (!fire) continue;
        if (t.when == AnimatorTransition::When::Trigger) p->value = false;
        RestorePosition();
        Enter(t.to);
        break;
    }
    const AnimatorState& s = states[std::size_t(current_)];
    time_ += dt * s.speed;
    float length = s.clip ? s.clip->length : 0.0f;
    if (s.clip && s.clip->loop && length > 0) {
        if (time_ >= length) {
            // In constant time whatever the frame time: subtracting a lap at a time never ends
            // for a frame far longer than the clip (a float stops changing). A frame that covers
            // several laps raises the end once.
            time_ = std::isfinite(time_) ? std::fmod(time_, length) : 0.0f;
            RaiseEnd(s.onEnd);
            if (!IsActiveAndEnabled()) return;
        }
        Apply();
        return;
    }
    Apply();
    if (!ended_ && time_ >= length) {
        ended_ = true;
        int next = s.next;
        RaiseEnd(s.onEnd);
        if (!IsActiveAndEnabled()) return;
        if (next >= 0 && next < int(states.size())) {
            RestorePosition();
            Enter(next);
        }
    }
}

bool Animator::MovesOwnPosition() const {
    if (current_ < 0 || current_ >= int(states.size())) return false;
    const ClipPtr& clip = states[std::size_t(current_)].clip;
    if (!clip) return false;
    for (const AnimationTrack& t : clip->tracks)
        if (t.child.empty() && t.target == AnimTarget::LocalPosition) return true;
    return false;
}

void Animator::RestorePosition() {
    // Only a state that offsets the object puts it back; others leave where the game moved it.
    if (MovesOwnPosition()) Object().SetLocalPosition(basePosition_);
}

void Animator::Apply() {
    if (current_ < 0) return;
    const AnimatorState& s = states[std::size_t(current_)];
    if (!s.clip) return;
    for (const AnimationTrack& track : s.clip->tracks) {
        GameObject* target = TrackTarget(Object(), track.child);
        if (!target) continue;
        AnimationKey k = track.Sample(time_);
        switch (track.target) {
            case AnimTarget::LocalPosition:
                target->SetLocalPosition(target == &Object() ? basePosition_ + k.value : k.value);
                break;
            case AnimTarget::LocalScale:
                target->SetLocalScale(k.value);
                break;
            case AnimTarget::Rotation:
                target->SetLocalRotation(k.value.x);
                break;
            case AnimTarget::Tint:
                if (auto* v = target->GetComponent<Visual>()) v->color = k.color;
                break;
            case AnimTarget::Visible:
                if (auto* v = target->GetComponent<Visual>()) v->visible = k.value.x > 0.5f;
                break;
        }
    }
}

}  // namespace engine
