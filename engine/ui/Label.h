#pragma once
// A line of text. Labels showing numbers are rewritten every frame by the HUD, so SetText(int) keeps
// the last value and does nothing when it is set again; numbers up to 11 characters fit the string's
// inline buffer, so formatting one never allocates.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/render/Visual.h"

namespace engine {

/// Horizontal placement of text relative to its object's position.
enum class TextAlign : std::uint8_t { Left, Center, Right };

/// A text label drawn in the UI (or the world).
class Label : public Behaviour<Label, Visual> {
public:
    Label() = default;
    /// A label showing `text`.
    explicit Label(std::string_view text) { SetText(text); }

    /// Cap height of the text in world units.
    float fontSize = 0.35f;
    /// Where the text sits relative to the object's position.
    TextAlign align = TextAlign::Center;
    /// Heavy weight for titles and counters.
    bool bold = false;
    /// Colour of the outline drawn around the glyphs for readability over busy backgrounds; clear = none.
    Color outlineColor = Color::Clear();
    /// Widest the text may be drawn, in the object's own units (0: no limit). A wider text is drawn
    /// smaller, down to `minFitScale` of its size; what still does not fit is cut off at that width.
    float maxWidth = 0;
    /// How far a text may shrink to fit `maxWidth`, as a fraction of `fontSize`.
    float minFitScale = 0.6f;
    /// Keep `maxWidth` at the width of the label's laid-out box (RectTransform): a count that grows,
    /// a caption on a button. Set at every layout; a box of width 0 sets no limit.
    bool fitToBox = false;

    /// The text shown.
    const std::string& Text() const { return text_; }
    /// Shows `text` as it is.
    void SetText(std::string_view text);
    /// Shows `value` as plain decimal digits (a leading '-' when negative, no separators); setting the
    /// value already shown does nothing.
    void SetText(int value);
    /// How many times SetText(int) actually formatted a number (a value set again is not formatted).
    std::uint32_t FormatCount() const { return formats_; }

private:
    std::string text_;
    int number_ = 0;
    bool showsNumber_ = false;  // text_ is exactly number_ formatted
    std::uint32_t formats_ = 0;
};

}  // namespace engine
