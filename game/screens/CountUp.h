#pragma once
// What the victory and defeat screens share: their count-ups keep no counters of their own, each
// frame they read the figures back from their labels and write the next ones, so a label must
// always hold an integer.

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Saturating.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Label.h"

namespace countup {

/// The integer a label shows; 0 for a missing label or one whose text is not an integer.
inline int Read(const engine::Ref<engine::Label>& label) {
    const engine::Label* l = label.Get();
    if (!l) return 0;
    const std::string& text = l->Text();
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

inline void Write(const engine::Ref<engine::Label>& label, int value) {
    if (engine::Label* l = label.Get()) l->SetText(value);
}

inline void Show(const engine::Ref<engine::Label>& label, bool visible = true) {
    if (engine::Label* l = label.Get()) l->Object().SetActive(visible);
}

/// One frame's step towards `total`: a fiftieth (or `parts`-th) of it. A quotient of 0 (a total
/// below `parts`) would leave its phase running for ever, so the step is at least 1.
inline int Step(int total, int parts) {
    int step = total / parts;
    return step < 1 ? 1 : step;
}

/// `value` pulled into the 32-bit range.
inline int Clamp(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(value);
}

}  // namespace countup
