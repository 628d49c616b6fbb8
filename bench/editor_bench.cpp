// Typing in the script editor's model: one keystroke at the end of a
// 10,000-line script must cost about what it costs in a 100-line one, since
// an edit touches only its own lines (the text, the colouring states, the
// damaged rows, the width count for the scroll bar and the undo step).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ratios.h"
#include "ui/editor_model.h"

namespace dravnik {
namespace {

std::vector<std::string> Script(std::size_t lines) {
    const char* const pattern[] = {
        "set #count #count + 1",  "if hits < 40 and #count <> 0FF", "  left 120 300 abs // click the gump",
        "  send {Enter} 'hello'", "end_if",                        "(* a block",
        "   of comment *)",       "*)",                            "msg Hits: hits Mana: mana $target #a.2",
        "",
    };
    std::vector<std::string> out;
    out.reserve(lines);
    for (std::size_t i = 0; i < lines; ++i) out.emplace_back(pattern[i % std::size(pattern)]);
    return out;
}

// What the editor does for one typed character: the model's edit, then the
// painter's questions (damaged rows, widest line, line states).
void BM_TypeAtEnd(benchmark::State& state) {
    ui::EditorModel model;
    model.SetLines(Script(static_cast<std::size_t>(state.range(0))));
    model.MoveEnd(false, true);
    const ui::TypingOptions options;
    bool typed = false;
    for (auto _ : state) {
        // A letter, then a backspace with the next keystroke, so the line
        // keeps its length however many iterations run.
        model.TypeChar(typed ? '\b' : 'x', options);
        typed = !typed;
        const ui::Damage damage = model.TakeDamage();
        benchmark::DoNotOptimize(damage);
        benchmark::DoNotOptimize(model.WidestLine());
        benchmark::DoNotOptimize(model.States().StartState(damage.first));
    }
}
BENCHMARK(BM_TypeAtEnd)->Arg(100)->Arg(10000);

// Enter and Backspace at the end: a line added and removed each time.
void BM_LineBreakAtEnd(benchmark::State& state) {
    ui::EditorModel model;
    model.SetLines(Script(static_cast<std::size_t>(state.range(0))));
    model.MoveEnd(false, true);
    const ui::TypingOptions options;
    bool broken = false;
    for (auto _ : state) {
        model.TypeChar(broken ? '\b' : '\r', options);
        broken = !broken;
        benchmark::DoNotOptimize(model.TakeDamage());
        benchmark::DoNotOptimize(model.WidestLine());
    }
}
BENCHMARK(BM_LineBreakAtEnd)->Arg(100)->Arg(10000);

struct RegisterRatios {
    RegisterRatios() {
        bench::Ratio("editor: a keystroke at the end of 10,000 lines vs 100", "BM_TypeAtEnd/10000",
                     "BM_TypeAtEnd/100", 2.0);
        bench::Ratio("editor: Enter at the end of 10,000 lines vs 100", "BM_LineBreakAtEnd/10000",
                     "BM_LineBreakAtEnd/100", 2.0);
    }
} registerRatios;

}  // namespace
}  // namespace dravnik
