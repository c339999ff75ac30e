/*
 * Collects named steps, timed in milliseconds from a common origin, in one process-wide State.
 * Until Print runs, marks are stored; afterwards each goes straight to stderr. The environment is
 * read once, while State is built, and a disabled timeline returns from Mark and Print before
 * touching the lock. The mutex guards the steps and the printed flag; the other fields are settled
 * in the constructor and then only read.
 */
#include "engine/core/StartupTimeline.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

namespace {

using Steady = std::chrono::steady_clock;

struct Step {
    std::string name;
    double ms;
};

// The constructor body relies on the member initialisers having run: origin already holds the load
// time, and steps can take an entry.
struct State {
    Steady::time_point origin = Steady::now();
    // What the origin stands for in the first line of the table.
    const char* originName = "the program's load";
    bool enabled = false;
    bool printed = false;
    std::mutex mutex;
    std::vector<Step> steps;

    State() {
        const char* value = std::getenv("VEXMOOR_TIMELINE");
        // Unset, empty and "0" all leave the timeline off.
        enabled = value && *value && std::strcmp(value, "0") != 0;
        if (!enabled) return;
        // A launch instant of the calendar clock: the same moment on the steady clock.
        char* end = nullptr;
        const long long launchNs = std::strtoll(value, &end, 10);
        const auto nowWall = std::chrono::system_clock::now().time_since_epoch();
        const long long nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(nowWall).count();
        constexpr long long kYear2001Ns =
            978'307'200'000'000'000LL;  // anything earlier is a flag, not a time
        if (*end == '\0' && launchNs > kYear2001Ns && launchNs <= nowNs) {
            // Saved before origin moves. If the launch was 40 ms ago, origin goes back 40 ms and
            // this first step reads 40.0 ms.
            const Steady::time_point loaded = origin;
            origin -= std::chrono::nanoseconds(nowNs - launchNs);
            originName = "the launch";
            steps.push_back({"program loaded", Ms(loaded)});
        }
    }

    double Ms(Steady::time_point t) const {
        return std::chrono::duration<double, std::milli>(t - origin).count();
    }
};

// Made while the program is loaded, before main, so the origin is the load even if nothing marks early.
State& Timeline() {
    // Built on first use, so a static initialiser elsewhere that marks a step before kMadeAtLoad
    // is set still finds a complete State.
    static State state;
    return state;
}
[[maybe_unused]] const bool kMadeAtLoad = (Timeline(), true);

}  // namespace

bool StartupTimeline::Enabled() {
    return Timeline().enabled;
}

double StartupTimeline::Now() {
    return Timeline().Ms(Steady::now());
}

const char* StartupTimeline::Origin() {
    return Timeline().originName;
}

void StartupTimeline::Mark(std::string_view step) {
    State& t = Timeline();
    if (!t.enabled) return;
    // Timed before waiting for the lock, so contention does not inflate the step.
    const double ms = t.Ms(Steady::now());
    std::lock_guard lock(t.mutex);
    if (t.printed) {
        std::fprintf(stderr, "  %8.1f ms  %.*s (after the first frame)\n", ms, int(step.size()), step.data());
        return;
    }
    t.steps.push_back({std::string(step), ms});
}

void StartupTimeline::Print(std::string_view title) {
    State& t = Timeline();
    if (!t.enabled) return;
    std::lock_guard lock(t.mutex);
    if (t.printed) return;
    // Set under the same lock Mark takes, so a concurrent mark lands either in the table or on its
    // own line, never in both.
    t.printed = true;
    std::string out =
        "vexmoor: start-up timeline, " + std::string(title) + " (ms from " + t.originName + ")\n";
    double last = 0;
    char line[200];
    std::snprintf(line, sizeof line, "  %8.1f ms  %-40s\n", 0.0, t.originName);
    out += line;
    for (const Step& s : t.steps) {
        // The last column is the gap since the previous row: steps at 12.0 and 30.5 show +12.0 and
        // +18.5.
        std::snprintf(line, sizeof line, "  %8.1f ms  %-40s +%.1f\n", s.ms, s.name.c_str(), s.ms - last);
        out += line;
        last = s.ms;
    }
    std::fputs(out.c_str(), stderr);
}

}  // namespace engine
