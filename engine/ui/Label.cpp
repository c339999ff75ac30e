#include "engine/ui/Label.h"

#include <charconv>

namespace engine {

void Label::SetText(std::string_view text) {
    showsNumber_ = false;
    text_.assign(text);
}

void Label::SetText(int value) {
    if (showsNumber_ && number_ == value) return;
    char digits[16];  // "-2147483648" is the longest
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;  // cannot fail: the buffer holds any int
    text_.assign(digits, std::size_t(end - digits));
    number_ = value;
    showsNumber_ = true;
    ++formats_;
}

}  // namespace engine
