#pragma once
// Builders for the small clips scenes author by hand: keys, tracks and the shapes that recur (a
// pulse, a blink, a hit flash, a grow, a fade, a sway).

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Vector.h"

namespace engine::clips {

/// A tint key.
AnimationKey TintKey(float time, Color color);
/// A uniform scale key (x and y; z stays 1).
AnimationKey ScaleKey(float time, float scale);
/// A position key: the offset from where the object stood when the state began.
AnimationKey OffsetKey(float time, Vector3 offset);
/// A visibility key.
AnimationKey VisibleKey(float time, bool shown);

/// A track of `keys` (in time order) on the animator's object, or on its direct child `child`.
AnimationTrack Track(AnimTarget target, std::vector<AnimationKey> keys, std::string child = {});
/// A clip of `tracks`.
ClipPtr MakeClip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks);

/// Uniform scale from `from` to `to` over `length`.
AnimationTrack Grow(float from, float to, float length);
/// Uniform scale `from`, `to` at half `length`, `from` again at its end (a heartbeat when looped).
AnimationTrack Pulse(std::string child, float length, float from, float to);
/// Tint `from`, held until `holdUntil`, then to `to` at `length`.
AnimationTrack Fade(Color from, Color to, float length, float holdUntil = 0.0f);
/// A hit flash: tinted `flash` at once, back to white at half `length` and staying so to its end.
AnimationTrack Flash(Color flash, float length);
/// Visibility that flips every half `period`, for `cycles` periods, ending shown.
AnimationTrack Blink(std::string child, float period, int cycles, bool startShown);
/// Shown, whatever an earlier state left.
AnimationTrack Shown(std::string child);
/// A sideways sway over `period`: rest on the centre for `rest`, swing `amplitude` to the right and
/// back, rest again, swing to the left and back. Offsets are from where the object stood.
AnimationTrack Sway(float period, float rest, float amplitude);

}  // namespace engine::clips
