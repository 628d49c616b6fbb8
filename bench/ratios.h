// Ratios between benchmarks of one run, printed after the run: a goal
// is stated against a baseline measured in the same run, never against a
// number from another machine.
#pragma once

#include <string>

namespace dravnik::bench {

// After the run, prints "<label>: <measured>/<baseline> = <ratio>x" with
// the real time per iteration of the two benchmarks (full names as Google
// Benchmark prints them), and the goal when one is given.
void Ratio(std::string label, std::string measured, std::string baseline, double goal = 0);

// The same with a counter of the two benchmarks in place of their real
// time (the processor time a benchmark measured for its own work, when other
// work on the machine skews the clock).
void CounterRatio(std::string label, std::string measured, std::string baseline, std::string counter,
                  double goal = 0);

// After the run, prints "<label>: <value> <unit>" with the value of a
// counter of one benchmark (a share of the processor, a latency measured
// inside the benchmark), and whether it stays at or below the goal.
void Limit(std::string label, std::string benchmark, std::string counter, double goal, std::string unit);

}  // namespace dravnik::bench
