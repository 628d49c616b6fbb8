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

}  // namespace dravnik::bench
