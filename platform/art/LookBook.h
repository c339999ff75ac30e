#pragma once
// Which painter draws which look name. Names are resolved once and remembered; a name no painter
// knows is drawn as a soft glowing disc in the item's colour and logged once, so a new template is
// visible (and reported) before it has a drawing of its own.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/art/LookPainter.h"

namespace art {

/// Every look family, by name.
class LookBook {
public:
    /// A book with every painter of the game.
    LookBook();

    /// Draws `name`; returns false when no painter knows it (the fallback disc was drawn).
    bool Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame);
    /// True when some painter draws `name`.
    bool Knows(std::string_view name);
    /// The painter of `name`, or null.
    LookPainter* PainterOf(std::string_view name) { return Resolve(name).painter; }
    /// How `name` is drawn from the sprite atlas (frames 0: it is not).
    const SpriteLoop& SpritesOf(std::string_view name) { return Resolve(name).sprites; }
    /// Names drawn with the fallback so far, in the order they were first met.
    const std::vector<std::string>& UnknownNames() const { return unknown_; }
    /// `name` as a report names it: `family "icon", variant "clsoe"` (the part before the first dot
    /// is the family, the rest the variant).
    static std::string Describe(std::string_view name);
    /// Called once for each unknown name (to log it).
    void OnUnknown(std::function<void(std::string_view)> report) { report_ = std::move(report); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Resolved {
        LookPainter* painter = nullptr;
        SpriteLoop sprites;
    };
    const Resolved& Resolve(std::string_view name);

    std::vector<std::unique_ptr<LookPainter>> painters_;
    std::unordered_map<std::string, Resolved, Hash, std::equal_to<>> resolved_;
    std::vector<std::string> unknown_;
    std::function<void(std::string_view)> report_;
};

}  // namespace art
