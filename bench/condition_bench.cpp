// Conditions of loops run on every pass: the common comparison of a
// variable with a number, and a chain with a group and a text value.
#include <benchmark/benchmark.h>

#include "bench/ratios.h"
#include "core/condition.h"
#include "support/engine_fixture.h"

namespace dravnik {
namespace {

class World : public test::EngineFixture {
public:
    static World& Get() {
        static World w;
        return w;
    }
    std::shared_ptr<core::TScanThread> script;

private:
    World() {
        script = AddScript(0);
        SetValue(core::Reserved::Hits, "85");
        SetValue(core::Reserved::Lastmsg, "You see: a door", true);
        script->Vars().SetNumeric("i", 41);
    }
};

void BM_Condition(benchmark::State& state, const char* line) {
    World& w = World::Get();
    core::Substitution s(*w.script);
    for (auto _ : state) benchmark::DoNotOptimize(core::Condition(s, line));
}
BENCHMARK_CAPTURE(BM_Condition, compare_variable, "if #i < 1000000");
BENCHMARK_CAPTURE(BM_Condition, chain, "if (hits > 40 or #i < 10) and lastmsg <= door");

// The substitution a condition starts with, for scale.
void BM_ConditionPrePass(benchmark::State& state, const char* line) {
    World& w = World::Get();
    core::Substitution s(*w.script);
    const std::string text = std::string("supoponly ") + line;
    for (auto _ : state) benchmark::DoNotOptimize(s.Param(text, -1));
}
BENCHMARK_CAPTURE(BM_ConditionPrePass, compare_variable, "if #i < 1000000");

struct RegisterRatios {
    RegisterRatios() {
        bench::Ratio("condition #i < 1000000 vs its substitution pre-pass", "BM_Condition/compare_variable",
                     "BM_ConditionPrePass/compare_variable");
    }
} registerRatios;

}  // namespace
}  // namespace dravnik
