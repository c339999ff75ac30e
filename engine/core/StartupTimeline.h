#pragma once
// Where a start goes: with VEXMOOR_TIMELINE set, the steps of a start note when they end, and the
// run prints them as one table on standard error at its first frame (steps that end later, such as
// sounds made in the background, get a line each as they end). Unset, a mark costs one load.
//
// VEXMOOR_TIMELINE=1 counts from the moment the program was loaded (after the dynamic linker);
// VEXMOOR_TIMELINE=$(date +%s%N), the launch instant in nanoseconds of the calendar clock, counts
// from then, so the table also shows what starting the process and linking it took.

#include <string_view>

namespace engine {

/// The start-up timeline of this process; every member is safe from any thread.
class StartupTimeline {
public:
    /// True when VEXMOOR_TIMELINE is set.
    static bool Enabled();
    /// Milliseconds from the timeline's origin to now (kept whether or not the timeline is enabled).
    static double Now();
    /// What the origin is: "the launch" (VEXMOOR_TIMELINE gave its instant) or "the program's load".
    static const char* Origin();
    /// Notes that `step` ended now (nothing when not enabled); after Print, prints it at once.
    static void Mark(std::string_view step);
    /// Prints the steps so far as a table, once per process; later marks are printed as they come.
    static void Print(std::string_view title);
};

}  // namespace engine
