// The check of a 10,000-line script, as the editor runs it once typing has
// stopped a moment (the lines prepared, then every line checked), against
// colouring the same lines and against preparing them to run. The check
// reads each line about as the run's preparation does, so it costs a few
// full colourings of the script; it runs once per pause in typing, never
// per keystroke, and a repaint draws the visible lines on top of colouring
// them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/engine_world.h"
#include "bench/ratios.h"
#include "core/script_check.h"
#include "core/script_engine.h"
#include "ui/highlighter.h"

namespace dravnik {
namespace {

constexpr int kLines = 10000;

// Everyday lines in balanced blocks, with jumps, calls and waits for the
// checks to follow, and a procedure at the end.
const std::vector<std::string>& Script() {
    static const std::vector<std::string> lines = [] {
        const char* const pattern[] = {
            "set #count #count + 1",
            "if hits < 40 and #count <> 0FF",
            "  left 120 300 abs // click the gump",
            "  send {Enter} 'hello, ''world'''",
            "else",
            "  wait 250",
            "end_if",
            "for #i 1 10",
            "  set $name Copy ($line #i 1)",
            "  if #i = 5",
            "    break",
            "  end_if",
            "end_for",
            "while_not lastmsg = You see",
            "  wait 1s",
            "  repeat 3",
            "    continue",
            "  end_repeat",
            "end_while",
            "(* a block",
            "   of comment",
            "*)",
            "gosub heal_loop",
            "goto after_heal",
            ":heal_loop",
            "return",
            ":after_heal",
            "call heal_self #hp.3 %arr [1 2]",
            "msg Hits: hits Mana: mana $target #a.2",
            "set #x (1 + 2) * 3",
            "",
            "wait 500*2",
            "if (#x > 1 or #x < 0) and 2 = 2",
            "end_if",
        };
        std::vector<std::string> out;
        out.reserve(kLines);
        while (out.size() + std::size(pattern) + 4 <= kLines)
            for (const char* l : pattern) out.emplace_back(l);
        while (out.size() + 4 < kLines) out.emplace_back("// padding");
        for (const char* l : {"end_script", "proc heal_self #hp %a", "  set $result ok", "end_proc"})
            out.emplace_back(l);
        return out;
    }();
    return lines;
}

using CheckWorld = bench::EngineWorld;

void Count(benchmark::State& state) {
    state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
}

// What the editor pays after typing: the editor's lines prepared as a
// script text, then checked.
void BM_CheckScript(benchmark::State& state) {
    CheckWorld w;
    const auto& lines = Script();
    const core::CheckSources sources{w.engine.Statements(), w.engine.Values(), nullptr};
    std::size_t findings = 0;
    for (auto _ : state) {
        const core::ScriptText text(lines, false);
        findings += core::CheckScript(text, sources, {}).size();
    }
    if (findings) state.SkipWithError("the script should be clean");
    Count(state);
}
BENCHMARK(BM_CheckScript);

// The lines prepared alone, as the run prepares them when a script starts.
void BM_PrepareCheckedScript(benchmark::State& state) {
    const auto& lines = Script();
    for (auto _ : state) {
        const core::ScriptText text(lines);
        benchmark::DoNotOptimize(text.Size());
    }
    Count(state);
}
BENCHMARK(BM_PrepareCheckedScript);

// Colouring the same lines from the first, as a full recolouring does.
void BM_ColourCheckedScript(benchmark::State& state) {
    const auto& lines = Script();
    std::vector<ui::Span> spans;
    for (auto _ : state) {
        ui::LineState s = ui::LineState::None;
        std::size_t tokens = 0;
        for (const std::string& l : lines) {
            s = ui::ColourLine(l, s, spans);
            tokens += spans.size();
        }
        benchmark::DoNotOptimize(tokens);
    }
    Count(state);
}
BENCHMARK(BM_ColourCheckedScript);

struct RegisterRatios {
    RegisterRatios() {
        bench::Ratio("checking 10,000 lines vs colouring them", "BM_CheckScript", "BM_ColourCheckedScript", 10.0);
        bench::Ratio("checking 10,000 lines vs preparing them to run", "BM_CheckScript", "BM_PrepareCheckedScript", 2.5);
    }
} registerRatios;

}  // namespace
}  // namespace dravnik
