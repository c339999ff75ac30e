#pragma once
// Scripted input for headless runs: one event a line, applied at the start of the given frame,
// coordinates in world units, `#` starts a comment.
//
//     # frame event [x y]
//     0   down 0 -3     # primary pointer (and touch 0) goes down at (0, -3)
//     1   move 1.5 -3   # pointer moves while held
//     600 up
//     601 back          # the back key

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {
class World;
}

namespace headless {

/// One scripted event.
struct InputEvent {
    enum class Kind { Down, Move, Up, Back };
    std::int64_t frame = 0;
    Kind kind = Kind::Down;
    engine::Vector2 world;
    /// False for an "up" or "back" written without a point: the pointer stays where it is.
    bool hasPoint = false;
};

/// A parsed script, events in frame order (lines of the same frame keep their order).
class InputScript {
public:
    /// Parses `text`; on failure returns false and sets `error` to "name:line: what was expected".
    bool Parse(std::string_view text, std::string_view name, std::string& error);
    /// Reads and parses a file.
    bool Load(const std::string& path, std::string& error);
    /// Pushes the events of `frame` (frames counted from 0) into the world's input, through the camera.
    void Apply(std::int64_t frame, engine::World& world);
    const std::vector<InputEvent>& Events() const { return events_; }

private:
    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
    engine::Vector2 lastScreen_{};
};

}  // namespace headless
