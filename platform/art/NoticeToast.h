#pragma once
// A short line shown over the game for a few seconds ("Progress could not be saved: ..."): drawn
// at the top of the view on a dark band, fading out at its end, never taking input.

#include <string>
#include <vector>

#include "platform/art/Backend.h"

namespace art {

class Glyphs;

/// One notice at a time; a new one replaces the old.
class NoticeToast {
public:
    /// Seconds a notice stays, the last half of a second fading.
    static constexpr double kSeconds = 4.0;

    /// Shows `text` from the next Draw on.
    void Show(std::string text);
    /// True while a notice is on screen.
    bool Visible() const { return left_ > 0; }
    const std::string& Text() const { return text_; }

    /// Draws the notice on `out` over what is drawn (before presenting) and counts `dt` real seconds
    /// off it.
    void Draw(Backend& out, Glyphs& glyphs, double dt);

private:
    std::string text_;
    double left_ = 0;
    std::vector<Quad> quads_;
};

}  // namespace art
