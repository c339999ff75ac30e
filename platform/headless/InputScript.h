#pragma once
// Scripted input for headless runs, and the format of recorded play: one event a line, applied at
// the start of the given frame, coordinates in world units, `#` starts a comment.
//
//     # frame event [x y]
//     0   down 0 -3     # primary pointer (and touch 0) goes down at (0, -3)
//     1   move 1.5 -3   # pointer moves while held
//     600 up
//     601 back          # the back key
//     700 press AdClose # a tap on the centre of the active button named AdClose (refused, in one
//                       # line, when no button of that name is on screen)
//     900 autoplay      # the autoplay plays from here on (a script that loses, then lets it win)
//     950 key down left # a key goes down (or up): left right up down w a s d p space tab enter shift
//     990 key up left
//     1000 pad down a   # a gamepad button: a b x y start back dpad-up dpad-down dpad-left dpad-right lb rb
//     1001 pad up a
//     1010 pad stick 0.5 -1   # the left stick at x y, each from -1 to 1, y down as a pad reports it
//     1100 pad reset    # the pads went away: their buttons up, the stick centred
//
// A recording adds header lines (a word, then its value: version, content, scene, seed, screen,
// prefs, frames, hash) and three events of its own: `dt SECONDS` (the real frame time from that frame
// on), `size W H` (the screen in pixels from that frame on) and `unfocus` (the window lost focus).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/input/InputState.h"

namespace engine {
class World;
}

namespace headless {

/// Frames a run (or a recording's header) may ask for: about 19 days of play at 60 frames a second.
inline constexpr std::int64_t kMaxFrames = 100'000'000;

/// One scripted event.
struct InputEvent {
    enum class Kind { Down, Move, Up, Back, Dt, Size, Unfocus, Press, Autoplay, Key, Pad, Stick, PadReset };
    std::int64_t frame = 0;
    Kind kind = Kind::Down;
    /// The point of a pointer event, in world units; for a `pad stick` the stick (each -1..1, y down).
    engine::Vector2 world;
    /// False for an "up" or "back" written without a point: the pointer stays where it is.
    bool hasPoint = false;
    /// Frame time of a `dt` event.
    double seconds = 0;
    /// Screen size of a `size` event.
    int width = 0, height = 0;
    /// Object name of a `press` event's button.
    std::string target;
    /// A `key` or `pad` event: down (else up), and which key or button.
    bool pressed = false;
    engine::Key key{};
    engine::PadButton button{};
};

/// What a recording says about the run it was made in (all empty for a hand-written script).
struct ScriptHeader {
    std::string version;
    std::string content;
    std::string scene;
    std::optional<std::uint64_t> seed;
    /// The screen in pixels when the scene started (0 when not named).
    int screenWidth = 0, screenHeight = 0;
    /// The preference file as it was when the recording started, hex-encoded.
    std::string prefs;
    /// Frames the recorded run lasted, and its state hash at the end.
    std::optional<std::int64_t> frames;
    std::string hash;
};

/// What a `press` came to.
struct PressResult {
    std::int64_t frame = 0;
    /// The name the script pressed.
    std::string target;
    /// The object name of the button the tap clicked; empty: none (covered by nothing pressable, or
    /// refused).
    std::string reached;
    /// No button of that name was on screen: no tap was made.
    bool refused = false;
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
    /// After the world's frame: notes which button each press of the frame reached.
    void AfterFrame(const engine::World& world);
    /// The presses made so far, in order.
    const std::vector<PressResult>& Presses() const { return presses_; }
    /// Appends an event at or after the last one (a recording in progress).
    void Add(const InputEvent& event);
    /// The frame time the script sets for the frame last applied, if it sets one.
    std::optional<double> FrameTime() const { return frameTime_; }
    /// Called for an `unfocus` event (nothing happens without it).
    std::function<void(engine::World&)> onUnfocus;
    /// Called for an `autoplay` event (nothing happens without it).
    std::function<void(engine::World&)> onAutoplay;

    const std::vector<InputEvent>& Events() const { return events_; }
    const ScriptHeader& Header() const { return header_; }

    /// The script line of `event`, numbers written so that they read back exactly.
    static std::string Line(const InputEvent& event);

private:
    void Press(engine::World& world, const InputEvent& event);
    std::vector<InputEvent> events_;
    std::vector<PressResult> presses_;
    // Presses of the frame being run: from this index on, and the clicks counted before them.
    std::size_t pressesOfFrame_ = 0;
    std::uint64_t clicksBefore_ = 0;
    ScriptHeader header_;
    std::size_t next_ = 0;
    engine::Vector2 lastScreen_{};
    std::optional<double> frameTime_;
};

}  // namespace headless
