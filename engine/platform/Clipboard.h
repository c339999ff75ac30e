#pragma once
// The system clipboard.

#include <string_view>

namespace engine {

/// Puts text where the player can paste it.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetClipboardText(std::string_view text) = 0;
};

}  // namespace engine
