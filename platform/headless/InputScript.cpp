#include "platform/headless/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/scene/World.h"

namespace headless {
namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}
template <class T>
bool Number(std::string_view w, T& out) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size();
}
}  // namespace

bool InputScript::Parse(std::string_view text, std::string_view name, std::string& error) {
    events_.clear();
    next_ = 0;
    int lineNo = 0;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        auto words = Words(line);
        auto fail = [&](std::string_view what) {
            std::ostringstream m;
            m << name << ":" << lineNo << ": " << what;
            error = m.str();
            return false;
        };
        InputEvent e;
        if (!Number(words[0], e.frame) || e.frame < 0) return fail("frame must be a whole number >= 0");
        if (words.size() < 2) return fail("expected an event: down, move, up or back");
        std::string_view kind = words[1];
        bool needsPoint = kind == "down" || kind == "move";
        if (kind == "down")
            e.kind = InputEvent::Kind::Down;
        else if (kind == "move")
            e.kind = InputEvent::Kind::Move;
        else if (kind == "up")
            e.kind = InputEvent::Kind::Up;
        else if (kind == "back")
            e.kind = InputEvent::Kind::Back;
        else
            return fail("unknown event \"" + std::string(kind) + "\": expected down, move, up or back");
        if (needsPoint) {
            if (words.size() != 4 || !Number(words[2], e.world.x) || !Number(words[3], e.world.y))
                return fail(std::string(kind) + " needs two numbers: x y in world units");
            e.hasPoint = true;
        } else if (words.size() == 4) {
            if (!Number(words[2], e.world.x) || !Number(words[3], e.world.y))
                return fail(std::string(kind) + " takes an optional x y in world units");
            e.hasPoint = true;
        } else if (words.size() != 2) {
            return fail(std::string(kind) + " takes no arguments or x y");
        }
        events_.push_back(e);
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path, error);
}

void InputScript::Apply(std::int64_t frame, engine::World& world) {
    engine::InputState& input = world.Input();
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const InputEvent& e = events_[next_++];
        engine::Vector2 screen =
            e.hasPoint ? world.Camera().WorldToScreenPoint(engine::Vector3(e.world.x, e.world.y, 0)) : lastScreen_;
        lastScreen_ = screen;
        switch (e.kind) {
            case InputEvent::Kind::Down: input.PushPointerDown(screen); break;
            case InputEvent::Kind::Move: input.PushPointerMove(screen); break;
            case InputEvent::Kind::Up:
                input.PushPointerUp(screen);
                break;
            case InputEvent::Kind::Back: input.PushBackKey(); break;
        }
    }
}

}  // namespace headless
