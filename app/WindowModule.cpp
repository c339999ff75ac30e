/*
 * Passes the window and off-screen calls on to a shared library opened while the program runs.
 * Every call first asks Module, which loads the library on first use and afterwards returns the
 * same function table, or null with the same reason. Without a module the two run functions print
 * that reason and return 3, while WindowAvailable hands it to its caller.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "engine/core/StartupTimeline.h"

namespace {

// Loaded once, on first use, and kept for the rest of the process (SDL's threads outlive a run).
const WindowModule* Module(std::string& why) {
    // Must stand before module, whose initialiser writes to it. That initialiser runs once, so a
    // failed load is remembered and not tried again.
    static std::string error;
    static const WindowModule* const module = []() -> const WindowModule* {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) {
            error = "cannot find the program's own folder: " + ec.message();
            return nullptr;
        }
        // Only the module built beside this binary, or installed with it in the fixed folder: never
        // one found on a search path.
        std::filesystem::path file = self.parent_path() / kWindowModuleFile;
        // When neither file exists, the path beside the binary is kept, and dlopen then fails and
        // supplies the message.
        if (!std::filesystem::exists(file, ec)) {
            const std::filesystem::path installed =
                self.parent_path() / kInstalledModuleFolder / kWindowModuleFile;
            if (std::filesystem::exists(installed, ec)) file = installed.lexically_normal();
        }
        // RTLD_NOW resolves the library's functions here, so a missing one is reported as a load
        // error instead of ending a run midway.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* e = dlerror();
            error = "this build has no window (" + std::string(e ? e : file.string()) + ")";
            return nullptr;
        }
        using Entry = const WindowModule* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, kWindowModuleEntry));
        const WindowModule* found = entry ? entry() : nullptr;
        // The stamp is compared before any function in the table is called, as a module built
        // differently may not match this declaration. A missing entry point ends here too.
        if (!found || found->stamp != kWindowModuleStamp) {
            error = file.string() + " was built with another version of the program: build it again";
            return nullptr;
        }
        engine::StartupTimeline::Mark("window module loaded");
        return found;
    }();
    why = error;
    return module;
}

int NoWindow(const std::string& why) {
    std::cerr << "vexmoor: " << why << "\n";
    return 3;
}

}  // namespace

bool WindowAvailable(std::string& reason) {
    const WindowModule* module = Module(reason);
    // The reason comes from Module when loading failed, otherwise from the module's own check.
    return module && module->available(reason);
}

int RunWindow(const RunOptions& run, const WindowOptions& window) {
    std::string why;
    const WindowModule* module = Module(why);
    return module ? module->runWindow(run, window) : NoWindow(why);
}

int RunOffscreen(const RunOptions& run, const WindowOptions& window) {
    std::string why;
    const WindowModule* module = Module(why);
    return module ? module->runOffscreen(run, window) : NoWindow(why);
}
