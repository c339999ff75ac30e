#pragma once
// Timing for benchmarks that measure a subject and its baseline in the same run, interleaved step by
// step, so both see the same machine, the same load and the same scene.

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

/// Seconds `work` takes.
template <class Work>
double Timed(Work&& work) {
    const Clock::time_point t0 = Clock::now();
    work();
    return Seconds(t0, Clock::now());
}

/// The counters every comparison reports: the subject's and the baseline's milliseconds per step and
/// their ratio (above 1: the subject is slower).
inline void ReportRatio(benchmark::State& state, double subjectSeconds, double baselineSeconds) {
    const double steps = static_cast<double>(state.iterations());
    state.counters["ms"] = subjectSeconds / steps * 1e3;
    state.counters["baseline_ms"] = baselineSeconds / steps * 1e3;
    state.counters["ratio"] = baselineSeconds > 0 ? subjectSeconds / baselineSeconds : 0.0;
}

}  // namespace bench
