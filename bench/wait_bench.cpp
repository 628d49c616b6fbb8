// What waiting costs and how long the timed statements take, on the native
// clock: the processor time of 99 scripts that wait (in wait, paused, in
// waitfortarget with no target) as a share of one core, the time from a stop
// to 99 waiting scripts parked, and the time one wait, click or key string
// takes (which must not drift when the way of waiting changes).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/engine_world.h"
#include "bench/ratios.h"
#include "core/script_engine.h"

namespace dravnik {
namespace {

class WaitWorld : public bench::EngineWorld {
public:
    WaitWorld() { engine.Options().showScriptProcessing = false; }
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

// ---------------------------------------------------------------- idle scripts

constexpr int kScripts = 99;

double ProcessCpuSeconds() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

enum class Idle { Waiting, Paused, Targeting };

// Starts 99 scripts that sit in one kind of wait, and lets them settle.
std::vector<std::shared_ptr<core::TScanThread>> StartIdle(WaitWorld& w, Idle kind) {
    std::vector<std::shared_ptr<core::TScanThread>> scripts;
    for (int slot = 0; slot < kScripts; ++slot) {
        auto s = w.engine.CreateScript(slot);
        s->SetLines({kind == Idle::Targeting ? "waitfortarget 10m" : "wait 60s", "log a"});
        s->SetLineDelay("0");
        s->Start(kind == Idle::Paused);
        scripts.push_back(std::move(s));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return scripts;
}

// The processor time of the whole process (the 99 script threads, the
// watch of waitfortarget, this thread asleep) over a few seconds, as a share
// of one core. Process time, not wall time: other work on the machine does
// not count.
void IdleCpu(benchmark::State& state, Idle kind) {
    WaitWorld w;
    const auto scripts = StartIdle(w, kind);
    double share = 0;
    for (auto _ : state) {
        const double cpu = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        share = (ProcessCpuSeconds() - cpu) / wall;
    }
    state.counters["cpu_%"] = 100.0 * share;
    w.engine.ShutdownAll();
}

void BM_CpuOf99Waiting(benchmark::State& state) { IdleCpu(state, Idle::Waiting); }
void BM_CpuOf99Paused(benchmark::State& state) { IdleCpu(state, Idle::Paused); }
void BM_CpuOf99WaitingForTarget(benchmark::State& state) { IdleCpu(state, Idle::Targeting); }
BENCHMARK(BM_CpuOf99Waiting)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_CpuOf99Paused)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_CpuOf99WaitingForTarget)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// From the stop of 99 scripts in wait 60s to the last of them parked.
void BM_StopOf99Waiting(benchmark::State& state) {
    WaitWorld w;
    platform::TimeService& time = *w.platform.Get().time;
    std::vector<double> times;
    for (auto _ : state) {
        const auto scripts = StartIdle(w, Idle::Waiting);
        const auto start = std::chrono::steady_clock::now();
        for (const auto& s : scripts) s->RequestStop();
        w.engine.RunChanges().WaitFor(time, 10000, [&] {
            return std::all_of(scripts.begin(), scripts.end(),
                               [](const auto& s) { return s->IsSuspended() && !s->IsRunning(); });
        });
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    // The median: a busy machine delays a run now and then.
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = 1000.0 * times[times.size() / 2];
    state.counters["worst_ms"] = 1000.0 * times.back();
    w.engine.ShutdownAll();
}
BENCHMARK(BM_StopOf99Waiting)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

struct RegisterLimits {
    RegisterLimits() {
        bench::Limit("99 scripts in wait 60s, share of one core", "BM_CpuOf99Waiting/iterations:1/real_time", "cpu_%",
                     1.0, "%");
        bench::Limit("99 paused scripts, share of one core", "BM_CpuOf99Paused/iterations:1/real_time", "cpu_%", 1.0,
                     "%");
        bench::Limit("99 scripts in waitfortarget, share of one core",
                     "BM_CpuOf99WaitingForTarget/iterations:1/real_time", "cpu_%", 1.0, "%");
        bench::Limit("stop to 99 waiting scripts parked, median of 5", "BM_StopOf99Waiting/iterations:5/manual_time",
                     "median_ms", 20.0, "ms");
    }
} registerLimits;

}  // namespace
}  // namespace dravnik
