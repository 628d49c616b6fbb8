// Every statement with a numeric argument goes through Evaluate, most of
// them with a plain number or a variable already substituted.
#include <benchmark/benchmark.h>

#include "core/expression.h"

namespace {

void BM_Evaluate(benchmark::State& state, const char* text) {
    for (auto _ : state) benchmark::DoNotOptimize(dravnik::core::Evaluate(text));
}

BENCHMARK_CAPTURE(BM_Evaluate, number, "500");
BENCHMARK_CAPTURE(BM_Evaluate, variable_plus_one, "41+1");
BENCHMARK_CAPTURE(BM_Evaluate, mixed, "(2+3)*4-10/3");
BENCHMARK_CAPTURE(BM_Evaluate, two_expressions, "1+2,3*4");

}  // namespace
