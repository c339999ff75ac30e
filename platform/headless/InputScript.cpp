/*
 * Reads a line-based input script into frame-ordered events, replays them into a world, and turns
 * single events back into script lines. Load reads the file and hands its text to Parse, which
 * checks each line and sorts the events. For every frame, Apply must run before the world's frame
 * and AfterFrame after it: Apply feeds the due events to the input, camera and callbacks, and
 * AfterFrame compares click counts to learn what the frame's presses hit. A cursor into the
 * events, the last pointer position and the frame time carry over from one Apply to the next.
 */
#include "platform/headless/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/SafeFile.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace headless {
namespace {
// Strips carriage returns as well as blanks, so a file with CRLF line ends parses the same. Words
// doesn't split on a carriage return, so without this "600 up" from such a file would end in an
// unknown word.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
// The words are views into the caller's text, so they are valid only as long as that text. Runs of
// blanks count as one separator, and a line with something left after Trim gives at least one
// word, which lets Parse read words[0] unchecked.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        // Trailing blanks leave j equal to i; the test keeps an empty word out of the list.
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}
// True only when the whole word is a number that fits T: "12" passes, while "12x" stops early with
// p before the end and "+12" or an out-of-range value fails. A minus sign fails for an unsigned T,
// which is how a negative seed is refused.
template <class T>
bool Number(std::string_view w, T& out) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size();
}
// A point a finger can be at: finite and near the view (it spans about 7 by 12 units). Anything
// else would put a NaN or a far-off ship into play.
constexpr float kMaxCoordinate = 1000.0f;
// The finite test matters because from_chars accepts "nan" and "inf" as floating-point text.
bool Coordinate(std::string_view w, float& out) {
    return Number(w, out) && std::isfinite(out) && std::fabs(out) <= kMaxCoordinate;
}
// Recorded frame times are real seconds of one frame; the window never wrote more than 0.1.
constexpr double kMaxFrameSeconds = 0.1;
// Shared upper bound for the `screen` header and the `size` event, so both accept the same sizes.
constexpr int kMaxScreenPixels = 16384;
// A recording of hours of play stays well below this; anything larger is not a script.
constexpr std::size_t kMaxScriptBytes = std::size_t(64) << 20;
// Must stay in step with the chain of header branches in Parse: a key listed here without a branch
// there would be accepted and its value dropped.
bool IsHeaderKey(std::string_view w) {
    for (std::string_view key : {"version", "content", "scene", "seed", "screen", "prefs", "frames", "hash"})
        if (w == key) return true;
    return false;
}
// Shortest text that reads back as the same float (or double).
template <class T>
std::string Exact(T v) {
    // The longest shortest-form double takes 24 characters, so 40 leaves room to spare.
    char buf[40];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}
}  // namespace

// Starts over from an empty script, then handles one line per pass and stops at the first bad one.
// Events are sorted only at the very end, so the result is ready for Apply only after a true
// return.
bool InputScript::Parse(std::string_view text, std::string_view name, std::string& error) {
    events_.clear();
    header_ = {};
    next_ = 0;
    frameTime_.reset();
    int lineNo = 0;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        // Without a newline nl is npos, so substr takes the rest of the text; the next line then
        // empties the text and ends the loop.
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in an editor.
        ++lineNo;
        // The cut comes before splitting, wherever the mark stands, so neither a header value nor
        // a button name can contain '#'.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        auto words = Words(line);
        // Returns false so that a caller can set the error and leave Parse in one statement.
        auto fail = [&](std::string_view what) {
            std::ostringstream m;
            m << name << ":" << lineNo << ": " << what;
            error = m.str();
            return false;
        };
        // Header words can't be mistaken for events, which start with a frame number. They may
        // stand on any line, and a repeated key keeps its last value.
        if (IsHeaderKey(words[0])) {  // a header line of a recording: a word and its value
            const std::string_view key = words[0];
            if (words.size() != 2) return fail(std::string(key) + " takes one value");
            const std::string_view value = words[1];
            // The text values are copied as they stand, unchecked; being single words, they can't
            // hold blanks.
            if (key == "version")
                header_.version = value;
            else if (key == "content")
                header_.content = value;
            else if (key == "scene")
                header_.scene = value;
            else if (key == "prefs")
                header_.prefs = value;
            else if (key == "hash")
                header_.hash = value;
            else if (key == "seed") {
                std::uint64_t seed = 0;
                if (!Number(value, seed)) return fail("seed must be a whole number >= 0");
                header_.seed = seed;
            } else if (key == "screen") {
                // Splits at the first 'x': "1080x1920" gives 1080 and 1920, while "10x20x30" fails
                // because "20x30" isn't a whole number.
                const std::size_t x = value.find('x');
                int w = 0, h = 0;
                if (x == std::string_view::npos || !Number(value.substr(0, x), w) ||
                    !Number(value.substr(x + 1), h) || w <= 0 || h <= 0 || w > kMaxScreenPixels ||
                    h > kMaxScreenPixels)
                    return fail("screen must be WIDTHxHEIGHT in pixels, both from 1 to 16384");
                header_.screenWidth = w;
                header_.screenHeight = h;
            } else if (key == "frames") {
                std::int64_t frames = 0;
                if (!Number(value, frames) || frames < 0 || frames > kMaxFrames)
                    return fail("frames must be a whole number from 0 to " + std::to_string(kMaxFrames));
                header_.frames = frames;
            }
            continue;
        }
        // A fresh event for each line, so fields the line doesn't set keep their defaults.
        InputEvent e;
        if (!Number(words[0], e.frame) || e.frame < 0) return fail("frame must be a whole number >= 0");
        if (words.size() < 2) return fail("expected an event: down, move, up or back");
        std::string_view kind = words[1];
        // `down` and `move` must name a point; for `up` and `back` it is optional. The four share
        // the point check after this chain, while the other kinds store their event and continue
        // inside their own branch.
        bool needsPoint = kind == "down" || kind == "move";
        if (kind == "down")
            e.kind = InputEvent::Kind::Down;
        else if (kind == "move")
            e.kind = InputEvent::Kind::Move;
        else if (kind == "up")
            e.kind = InputEvent::Kind::Up;
        else if (kind == "back")
            e.kind = InputEvent::Kind::Back;
        else if (kind == "dt") {
            e.kind = InputEvent::Kind::Dt;
            // The finite test catches NaN, for which both range comparisons would be false.
            if (words.size() != 3 || !Number(words[2], e.seconds) || !std::isfinite(e.seconds) ||
                e.seconds < 0 || e.seconds > kMaxFrameSeconds)
                return fail("dt needs one number: seconds from 0 to 0.1");
            events_.push_back(e);
            continue;
        } else if (kind == "size") {
            e.kind = InputEvent::Kind::Size;
            if (words.size() != 4 || !Number(words[2], e.width) || !Number(words[3], e.height) ||
                e.width <= 0 || e.height <= 0 || e.width > kMaxScreenPixels || e.height > kMaxScreenPixels)
                return fail("size needs two whole numbers from 1 to 16384: width height in pixels");
            events_.push_back(e);
            continue;
        } else if (kind == "press") {
            // A press and release at the centre of the active button of that object name.
            e.kind = InputEvent::Kind::Press;
            if (words.size() != 3) return fail("press needs the object name of a button");
            e.target = std::string(words[2]);
            events_.push_back(e);
            continue;
        } else if (kind == "unfocus") {
            e.kind = InputEvent::Kind::Unfocus;
            if (words.size() != 2) return fail("unfocus takes no arguments");
            events_.push_back(e);
            continue;
        } else if (kind == "key") {
            e.kind = InputEvent::Kind::Key;
            std::optional<engine::Key> key;
            // Looked up only with exactly four words, so a missing or extra word leaves the key
            // empty and ends in the same error as an unknown name.
            if (words.size() == 4) key = engine::KeyFromName(words[3]);
            if (words.size() != 4 || (words[2] != "down" && words[2] != "up") || !key)
                return fail(
                    "key needs down or up and a key: left, right, up, down, w, a, s, d, p, space, "
                    "tab, enter or shift");
            e.pressed = words[2] == "down";
            e.key = *key;
            events_.push_back(e);
            continue;
        } else if (kind == "pad") {
            // A bare `pad` gives an empty word here and falls through to the general pad error.
            const std::string_view what = words.size() >= 3 ? words[2] : std::string_view();
            if (what == "down" || what == "up") {
                e.kind = InputEvent::Kind::Pad;
                std::optional<engine::PadButton> button;
                if (words.size() == 4) button = engine::PadButtonFromName(words[3]);
                if (!button)
                    return fail("pad " + std::string(what) +
                                " needs a button: a, b, x, y, start, back, dpad-up, dpad-down, dpad-left, "
                                "dpad-right, lb or rb");
                e.pressed = what == "down";
                e.button = *button;
            } else if (what == "stick") {
                e.kind = InputEvent::Kind::Stick;
                // Written as "not within 1" rather than "greater than 1" so that NaN, which fails
                // every ordered comparison, is refused too. The stick travels in the event's
                // `world` field but isn't a world position.
                if (words.size() != 5 || !Number(words[3], e.world.x) || !Number(words[4], e.world.y) ||
                    !(std::fabs(e.world.x) <= 1) || !(std::fabs(e.world.y) <= 1))
                    return fail("pad stick needs two numbers from -1 to 1: x y (y down)");
            } else if (what == "reset" && words.size() == 3) {
                e.kind = InputEvent::Kind::PadReset;
            } else {
                return fail("pad needs down BUTTON, up BUTTON, stick X Y or reset");
            }
            events_.push_back(e);
            continue;
        } else if (kind == "autoplay") {
            e.kind = InputEvent::Kind::Autoplay;
            if (words.size() != 2) return fail("autoplay takes no arguments");
            events_.push_back(e);
            continue;
        } else
            return fail("unknown event \"" + std::string(kind) +
                        "\": expected down, move, up, back, press, key, pad or autoplay");
        if (needsPoint) {
            if (words.size() != 4 || !Coordinate(words[2], e.world.x) || !Coordinate(words[3], e.world.y))
                return fail(std::string(kind) + " needs two numbers from -1000 to 1000: x y in world units");
            e.hasPoint = true;
        } else if (words.size() == 4) {
            if (!Coordinate(words[2], e.world.x) || !Coordinate(words[3], e.world.y))
                return fail(std::string(kind) + " takes an optional x y from -1000 to 1000 in world units");
            e.hasPoint = true;
        } else if (words.size() != 2) {
            return fail(std::string(kind) + " takes no arguments or x y");
        }
        events_.push_back(e);
    }
    // Apply stops at the first event of a later frame, so order is essential. The sort is stable
    // to keep same-frame lines as written: "5 up", "3 down 0 0", "5 back" become 3 down, 5 up, 5
    // back.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
    // Through the store's reader: a folder, a FIFO or a device is refused at once, never waited on.
    std::string text, why;
    // Parse gets the path as the name, so its errors read "path:line: ...", while read errors have
    // no line number.
    switch (engine::SafeFile(path, kMaxScriptBytes).Read(text, why)) {
        case engine::SafeFile::ReadResult::Read:
            return Parse(text, path, error);
        case engine::SafeFile::ReadResult::Missing:
            error = path + ": no such file";
            return false;
        case engine::SafeFile::ReadResult::Refused:
        case engine::SafeFile::ReadResult::Failed:
            error = path + ": " + why;
            return false;
    }
    return false;
}

// Resolves the button when the event is applied, not when it is parsed, so the tap follows where
// the object is in that frame. A refused press is also stored, keeping one result for each press
// applied.
void InputScript::Press(engine::World& world, const InputEvent& event) {
    const std::string& name = event.target;
    const engine::GameObject* o = world.Find(name);
    const engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
    // A non-null button implies a non-null object, so the position is read only when there is one;
    // otherwise the point is a placeholder that the check below turns away.
    const engine::Vector2 at = button ? world.Camera().WorldToScreenPoint(o->Position()) : engine::Vector2{};
    const engine::Camera& camera = world.Camera();
    PressResult result;
    result.frame = event.frame;
    result.target = name;
    // A tap meant for a button off the screen (or not there at all) would land on whatever is under
    // a point nobody sees: refused, in one line, with no tap made.
    if (!button || !button->IsActiveAndEnabled() || at.x < 0 || at.y < 0 ||
        at.x > float(camera.ScreenWidth()) || at.y > float(camera.ScreenHeight())) {
        world.Log().Write("press " + name + " (frame " + std::to_string(event.frame) +
                          "): refused, no button of that name is on screen");
        result.refused = true;
        presses_.push_back(std::move(result));
        return;
    }
    // Down and up in one frame: the button sees the press and the release over it, a click.
    world.Input().PushPointerDown(at);
    world.Input().PushPointerUp(at);
    // A later `up` without a point then lands where this tap was.
    lastScreen_ = at;
    presses_.push_back(std::move(result));
}

// Relies on the index and click count that Apply stored for the same frame, so it has to run
// before the next Apply overwrites them. Without a new click, `reached` stays empty.
void InputScript::AfterFrame(const engine::World& world) {
    // A tap that clicked something clicked the frame's last click (taps of one frame are one tap).
    const bool clicked = world.ClickCount() != clicksBefore_;
    // Two presses in one frame both get the same last clicked name; refused ones are skipped.
    for (std::size_t i = pressesOfFrame_; i < presses_.size(); ++i)
        if (clicked && !presses_[i].refused) presses_[i].reached = world.LastClicked();
    // Moves the start past the handled presses, so a second call in the same frame changes
    // nothing.
    pressesOfFrame_ = presses_.size();
}

// Appends without sorting. An event of an earlier frame than the last one would wait behind it and
// be applied late.
void InputScript::Add(const InputEvent& event) {
    events_.push_back(event);
}

// Works through the events from the cursor on and never goes back, so frames must be passed in
// rising order.
void InputScript::Apply(std::int64_t frame, engine::World& world) {
    engine::InputState& input = world.Input();
    pressesOfFrame_ = presses_.size();
    clicksBefore_ = world.ClickCount();
    // The `<=` also picks up events of frames that were skipped: a call with frame 10 after frame
    // 7 applies those of 8, 9 and 10.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const InputEvent& e = events_[next_++];
        if (e.kind == InputEvent::Kind::Dt) {
            // Stays in force for later frames until the next `dt`.
            frameTime_ = e.seconds;
            continue;
        }
        if (e.kind == InputEvent::Kind::Size) {
            // Done in line order, so a `down` after a `size` in the same frame is converted with
            // the new screen size already set.
            world.Camera().SetScreenSize(e.width, e.height);
            continue;
        }
        if (e.kind == InputEvent::Kind::Unfocus) {
            if (onUnfocus) onUnfocus(world);
            continue;
        }
        if (e.kind == InputEvent::Kind::Autoplay) {
            if (onAutoplay) onAutoplay(world);
            continue;
        }
        if (e.kind == InputEvent::Kind::Press) {
            Press(world, e);
            continue;
        }
        if (e.kind == InputEvent::Kind::Key) {
            input.PushKey(e.key, e.pressed);
            continue;
        }
        if (e.kind == InputEvent::Kind::Pad) {
            input.PushPadButton(e.button, e.pressed);
            continue;
        }
        if (e.kind == InputEvent::Kind::Stick) {
            // The stick values go in as they are, without the camera conversion that pointer
            // positions get.
            input.PushPadAxis(engine::PadAxis::LeftX, e.world.x);
            input.PushPadAxis(engine::PadAxis::LeftY, e.world.y);
            continue;
        }
        if (e.kind == InputEvent::Kind::PadReset) {
            input.PushPadReset();
            continue;
        }
        // World points are converted at replay, through the camera as it is now. Without a point
        // the last screen position is reused: after "1 move 1.5 -3", a "600 up" releases at the
        // pixel found on frame 1, even if the camera has moved since.
        engine::Vector2 screen =
            e.hasPoint ? world.Camera().WorldToScreenPoint(engine::Vector3(e.world.x, e.world.y, 0))
                       : lastScreen_;
        lastScreen_ = screen;
        switch (e.kind) {
            case InputEvent::Kind::Down:
                input.PushPointerDown(screen);
                break;
            case InputEvent::Kind::Move:
                input.PushPointerMove(screen);
                break;
            case InputEvent::Kind::Up:
                input.PushPointerUp(screen);
                break;
            // Only `back` gets here, since the other kinds have a case above or have already
            // continued. The key itself carries no position.
            default:
                input.PushBackKey();
                break;
        }
    }
}

// Writes an event in the form Parse reads: a move on frame 1 to (1.5, -3) becomes "1 move 1.5 -3".
// The words must match those in Parse, or a saved recording won't load.
std::string InputScript::Line(const InputEvent& e) {
    std::string line = std::to_string(e.frame) + " ";
    // Empty without a point, so a plain `up` stays a two-word line and still means "where the
    // pointer was" when read back.
    const std::string point = e.hasPoint ? " " + Exact(e.world.x) + " " + Exact(e.world.y) : "";
    switch (e.kind) {
        case InputEvent::Kind::Down:
            return line + "down" + point;
        case InputEvent::Kind::Move:
            return line + "move" + point;
        case InputEvent::Kind::Up:
            return line + "up" + point;
        case InputEvent::Kind::Back:
            return line + "back";
        case InputEvent::Kind::Dt:
            return line + "dt " + Exact(e.seconds);
        case InputEvent::Kind::Size:
            return line + "size " + std::to_string(e.width) + " " + std::to_string(e.height);
        case InputEvent::Kind::Unfocus:
            return line + "unfocus";
        case InputEvent::Kind::Autoplay:
            return line + "autoplay";
        case InputEvent::Kind::Press:
            return line + "press " + e.target;
        case InputEvent::Kind::Key:
            return line + "key " + (e.pressed ? "down " : "up ") + std::string(engine::KeyName(e.key));
        case InputEvent::Kind::Pad:
            return line + "pad " + (e.pressed ? "down " : "up ") +
                   std::string(engine::PadButtonName(e.button));
        case InputEvent::Kind::Stick:
            return line + "pad stick " + Exact(e.world.x) + " " + Exact(e.world.y);
        case InputEvent::Kind::PadReset:
            return line + "pad reset";
    }
    return line;
}

}  // namespace headless
