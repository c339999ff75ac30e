// The web builds have no desktop window: a run that asks for one (or for a drawn screenshot) is
// told so, as a native build without its window module is.

#include <iostream>

#include "app/WindowRun.h"

bool WindowAvailable(std::string& reason) {
    reason = "this build has no window";
    return false;
}

int RunWindow(const RunOptions&, const WindowOptions&) {
    std::cerr << "vexmoor: this build has no window\n";
    return 3;
}

int RunOffscreen(const RunOptions&, const WindowOptions&) {
    std::cerr << "vexmoor: this build draws no screenshots\n";
    return 3;
}
