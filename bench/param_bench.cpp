// Param on typical statement lines, and the reserved-word pass against the
// plain way of finding reserved words: one substring search per word of the
// keyword table, 194 per substituted word.
#include <benchmark/benchmark.h>

#include "bench/ratios.h"
#include "core/keywords.h"
#include "core/lexer.h"
#include "core/text.h"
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
        SetValue(core::Reserved::Mana, "40");
        SetValue(core::Reserved::Lastmsg, "You see: a door", true);
        script->Vars().SetNumeric("i", 41);
        script->Vars().SetString("target", "Bob");
    }
};

// Each reserved word searched in turn over the whole word, as the language
// was first implemented; same rules, same results on these lines.
std::string NaiveReservedPass(std::string word, const core::ValueRegistry& registry, core::TScanThread& script) {
    core::CallCache cache;
    core::Substitution s(script);
    for (int k = 0; k < core::kReservedCount; ++k) {
        const std::string_view name = core::KeywordAt(k);
        const core::ValueEntry* entry = registry.Find(k);
        if (name.empty() || !entry || entry->form != core::ValueForm::Plain) continue;
        std::string lower = core::Lower(word);
        std::size_t from = 0;
        for (std::size_t p; (p = lower.find(name, from)) != std::string::npos;) {
            const std::size_t e = p + name.size();
            const auto bounds = [](char c) { return !core::IsWordChar(c) || c == '(' || c == ')'; };
            const bool ok = (p == 0 || bounds(lower[p - 1]) || lower[p - 1] == '.') && (e == lower.size() || bounds(lower[e]));
            if (!ok) {
                from = p + 1;
                continue;
            }
            core::ValueCall call{script, script, false, {}, true, cache, s};
            const std::string value = entry->handler(call);
            word.replace(p, name.size(), value);
            lower = core::Lower(word);
            from = p + value.size();
        }
    }
    return word;
}

const char* const kLines[] = {
    "if hits < 40",
    "msg Hits: hits/nMana: mana",
    "left 100 200",
    "set #i #i + 1",
};

void BM_ReservedPass(benchmark::State& state) {
    World& w = World::Get();
    core::Substitution s(*w.script);
    const std::string line = std::string("supoponly ") + kLines[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(s.Param(line, -1));
}
BENCHMARK(BM_ReservedPass)->DenseRange(0, 3);

void BM_ReservedPassNaive(benchmark::State& state) {
    World& w = World::Get();
    const std::string word = core::Word(kLines[state.range(0)], -1);
    for (auto _ : state) benchmark::DoNotOptimize(NaiveReservedPass(word, w.engine.Values(), *w.script));
}
BENCHMARK(BM_ReservedPassNaive)->DenseRange(0, 3);

void BM_Param(benchmark::State& state, const char* line, int n) {
    World& w = World::Get();
    core::Substitution s(*w.script);
    for (auto _ : state) benchmark::DoNotOptimize(s.Param(line, n));
}
BENCHMARK_CAPTURE(BM_Param, click_word, "left 100 200", 1);
BENCHMARK_CAPTURE(BM_Param, set_expression, "set #i #i + 1", -2);
BENCHMARK_CAPTURE(BM_Param, message, "msg Hits: hits/nMana: mana to $target", -1);
BENCHMARK_CAPTURE(BM_Param, statement_word, "left 100 200", 0);

struct RegisterRatios {
    RegisterRatios() {
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            bench::Ratio(std::string("reserved-word pass vs one search per word: ") + kLines[i],
                         "BM_ReservedPass/" + n, "BM_ReservedPassNaive/" + n, 1.0);
        }
    }
} registerRatios;

}  // namespace
}  // namespace dravnik
