#pragma once
// Small authored animations: tracks of keyframes over time, linearly interpolated.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

/// What a track drives.
enum class AnimTarget {
    LocalPosition,  ///< offset added to the position the object had when the state began
    LocalScale,     ///< the object's local scale
    Rotation,       ///< local rotation in degrees (x of the key)
    Tint,           ///< the colour of the object's first Visual
    Visible,        ///< the visibility of the object's first Visual (x of the key > 0.5)
};

/// One key: a time and a value (a vector, or a colour for tints).
struct AnimationKey {
    float time = 0;
    Vector3 value{};
    Color color{};
};

/// One animated property of the animator's object or of a child found by name.
struct AnimationTrack {
    /// Empty: the animator's own object; otherwise the name of a child, or a path of names down the
    /// hierarchy ("Frame/Title").
    std::string child;
    AnimTarget target = AnimTarget::LocalPosition;
    /// Keys in time order.
    std::vector<AnimationKey> keys;

    /// The value at time `t` (clamped to the first and last keys).
    AnimationKey Sample(float t) const;
};

/// A named set of tracks.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
