// Colouring a 10,000-line script, against the least any colouring must do:
// reading every byte of it once. One iteration is the whole script, so the
// time per iteration is what a full recolouring costs the editor.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ratios.h"
#include "ui/highlighter.h"

namespace dravnik {
namespace {

constexpr int kLines = 10000;

// A script of everyday lines: statements, variables, numbers, quoted text,
// comments of every kind.
const std::vector<std::string>& Script() {
    static const std::vector<std::string> lines = [] {
        const char* const pattern[] = {
            "set #count #count + 1",
            "if hits < 40 and #count <> 0FF",
            "  left 120 300 abs // click the gump",
            "  send {Enter} 'hello, ''world'''",
            "end_if",
            "for #i 1 10",
            "  set $name Copy ($line #i 1)",
            "  wait 250",
            "end_for",
            "{ a brace comment }",
            "(* a block",
            "   of comment *)",
            "*)",
            "msg Hits: hits Mana: mana $target #a.2",
            "call heal_self #hp.3 %arr [1 2]",
            "",
            "{$directive}",
            "   move 10.5 20",
            "while_not lastmsg = You see",
            "end_while",
        };
        std::vector<std::string> out;
        out.reserve(kLines);
        for (int i = 0; i < kLines; ++i) out.emplace_back(pattern[static_cast<std::size_t>(i) % std::size(pattern)]);
        return out;
    }();
    return lines;
}

std::int64_t ScriptBytes() {
    std::int64_t n = 0;
    for (const std::string& l : Script()) n += static_cast<std::int64_t>(l.size());
    return n;
}

void Count(benchmark::State& state) {
    state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(state.iterations() * ScriptBytes());
}

void BM_ColourScript(benchmark::State& state) {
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
BENCHMARK(BM_ColourScript);

// What the editor does when a text is loaded: the line states only.
void BM_LineStates(benchmark::State& state) {
    const auto& lines = Script();
    for (auto _ : state) {
        ui::LineState s = ui::LineState::None;
        for (const std::string& l : lines) s = ui::NextLineState(l, s);
        benchmark::DoNotOptimize(s);
    }
    Count(state);
}
BENCHMARK(BM_LineStates);

// The baseline: every byte read once, with one test per byte.
void BM_ScanBytes(benchmark::State& state) {
    const auto& lines = Script();
    for (auto _ : state) {
        std::size_t blanks = 0;
        for (const std::string& l : lines) {
            benchmark::DoNotOptimize(l.data());
            for (char c : l) blanks += c == ' ';
        }
        benchmark::DoNotOptimize(blanks);
    }
    Count(state);
}
BENCHMARK(BM_ScanBytes);

// One keystroke in the middle of the script: the states brought up to date
// and the changed line coloured again.
void BM_TypeInOneLine(benchmark::State& state) {
    std::vector<std::string> lines = Script();
    const ui::TLineStates::LineText text = [&](std::size_t i) { return std::string_view(lines[i]); };
    ui::TLineStates states;
    states.Reset(lines.size(), text);
    std::vector<ui::Span> spans;
    const std::size_t at = kLines / 2;
    bool typed = false;
    for (auto _ : state) {
        // Type a letter, then take it back with the next keystroke.
        if (typed)
            lines[at].pop_back();
        else
            lines[at] += 'x';
        typed = !typed;
        const std::size_t end = states.Changed(at, 1, 1, text);
        for (std::size_t i = at; i < end; ++i) ui::ColourLine(lines[i], states.StartState(i), spans);
        benchmark::DoNotOptimize(spans.data());
    }
}
BENCHMARK(BM_TypeInOneLine);

struct RegisterRatios {
    RegisterRatios() {
        bench::Ratio("colouring 10,000 lines vs reading their bytes", "BM_ColourScript", "BM_ScanBytes", 20.0);
        bench::Ratio("line states of 10,000 lines vs reading their bytes", "BM_LineStates", "BM_ScanBytes", 10.0);
        // How many keystrokes cost as much as colouring the whole script once.
        bench::Ratio("whole script vs one keystroke in it", "BM_ColourScript", "BM_TypeInOneLine");
    }
} registerRatios;

}  // namespace
}  // namespace dravnik
