// Feeds arbitrary bytes to the input-script reader. Whatever comes in, it must not crash, must
// either take the script or name the line that is wrong, and a script it takes holds only events
// a run can play: points finite and near the view, frame times from 0 to 1 second, frames in order.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/headless/InputScript.h"

namespace {
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "input script invariant broken: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    headless::InputScript script;
    std::string error;
    if (!script.Parse(text, "Fuzz.txt", error)) {
        if (error.rfind("Fuzz.txt:", 0) != 0) Fail("a refusal without its line");
        return 0;
    }
    std::int64_t frame = 0;
    for (const headless::InputEvent& e : script.Events()) {
        if (e.frame < frame) Fail("events out of frame order");
        frame = e.frame;
        if (!std::isfinite(e.world.x) || !std::isfinite(e.world.y) || std::fabs(e.world.x) > 1000 ||
            std::fabs(e.world.y) > 1000)
            Fail("a point a finger cannot be at");
        if (e.kind == headless::InputEvent::Kind::Dt && !(e.seconds >= 0 && e.seconds <= 1))
            Fail("a frame time out of range");
    }
    return 0;
}
