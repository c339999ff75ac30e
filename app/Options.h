#pragma once
// The command line of the game binary: every option in one table (Options.cpp), filled into the
// run's settings.

#include <string>
#include <vector>

#include "app/RunLoop.h"
#include "app/WindowRun.h"

/// Everything the command line can ask for.
struct AppOptions {
    RunOptions run;
    WindowOptions window;
    bool headless = false;
    bool listScenes = false;
    bool checkContent = false;
    std::string contentDir;
};

/// Parses the command line. Returns -1 to go on, or the exit code when parsing ended the program
/// (--help, or a mistake, which is printed).
int ParseOptions(int argc, const char* const* argv, AppOptions& options);
