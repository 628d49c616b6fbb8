// What waiting costs and how long the timed statements take, on the native
// clock: the time one wait, click or key string takes (which must not drift
// when the way of waiting changes).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "actions/engine_setup.h"
#include "client/profiles.h"
#include "core/script_engine.h"
#include "platform/native/native_platform.h"

namespace dravnik {
namespace {

class WaitWorld {
public:
    WaitWorld() { engine.Options().showScriptProcessing = false; }
    platform::native::NativePlatform platform;
    core::ScriptHost host;
    client::ClientProfiles profiles;
    actions::ReadyEngine ready{platform.Get(), host, profiles};
    core::ScriptEngine& engine = ready.Scripts();
};

// Runs `line` `times` times in a repeat loop on a script thread, until the
// script ends; the time per iteration is one run.
void RunTimed(benchmark::State& state, const std::string& line, int times, int clickDelay, int sendExDelay) {
    WaitWorld w;
    w.engine.Options().mouseClickDelay = clickDelay;
    w.engine.Options().sendExDelay = sendExDelay;
    auto script = w.engine.CreateScript(0);
    const std::vector<std::string> lines = {"repeat " + std::to_string(times), line, "end_repeat", "end_script"};
    double seconds = 0;
    for (auto _ : state) {
        script->SetLines(lines);
        script->SetLineDelay("0");
        const auto start = std::chrono::steady_clock::now();
        script->Start();
        while (script->IsRunning() || !script->IsSuspended()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_each"] = 1000.0 * seconds / (static_cast<double>(state.iterations()) * times);
}

constexpr int kTimes = 40;

void BM_WaitStatement(benchmark::State& state) {
    RunTimed(state, "wait " + std::to_string(state.range(0)), kTimes, 10, 0);
}
BENCHMARK(BM_WaitStatement)->Arg(1)->Arg(2)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A click waits the click delay between button down and up (10 ms, the
// main window's default); a double click waits it three times.
void BM_ClickDelay(benchmark::State& state) { RunTimed(state, "left 10 10", kTimes, 10, 0); }
BENCHMARK(BM_ClickDelay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_DoubleClickDelay(benchmark::State& state) { RunTimed(state, "double_left 10 10", kTimes, 10, 0); }
BENCHMARK(BM_DoubleClickDelay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Three keys, each held 1 ms and followed by the key delay (5 ms).
void BM_SendexDelay(benchmark::State& state) { RunTimed(state, "sendex {F1}{F2}{F3}", kTimes, 10, 5); }
BENCHMARK(BM_SendexDelay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace dravnik
