// The lines players write, against the same work in Lua 5.4 in the same run:
// string variables and text functions (posex, copy, string_upper), array
// element writes and reads, a text comparison in an `and` condition, nested
// if blocks in a while loop, a gosub and an eval that names a variable by a
// value. A call of a procedure with parameters is measured on its own: each
// call starts a script thread of its own and waits for its end, so its cost
// is that of two thread hand-overs, not of lines. Lines that only read
// variables are counted for heap allocations.
#include <benchmark/benchmark.h>

#include <lua5.4/lauxlib.h>
#include <lua5.4/lua.h>
#include <lua5.4/lualib.h>

#include <time.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/engine_world.h"
#include "bench/ratios.h"
#include "core/script_engine.h"

namespace dravnik {
namespace {

constexpr int kPasses = 4000;
constexpr int kCalls = 500;

// Lines run per pass of the work: while, set #i, set #k, two element
// writes, an element read, posex, copy, string_upper, if, set #hits, if
// #k = 1, set $result, end_if, end_if, gosub, set #n, return, eval and
// end_while; the inner if's body every eighth pass.
constexpr double kLinesPerPass = 18.0 + 2.0 / 8.0;

std::vector<std::string> WorkLines() {
    return {
        "set $text the quick brown fox jumps over the lazy dog",
        "set $word fox",
        "set #i 0",
        "set #hits 0",
        "set #n 0",
        "while #i < " + std::to_string(kPasses),
        "  set #i #i + 1",
        "  set #k #i - #i / 8 * 8 + 1",
        "  set %words [#k 1] $word",
        "  set %words [#k 2] #i",
        "  set $w %words [#k 1]",
        "  set #p posex ($w $text)",
        "  set $piece copy ($text #p 3)",
        "  set $up string_upper ($piece)",
        "  if $up = FOX and #p > 0",
        "    set #hits #hits + 1",
        "    if #k = 1",
        "      set $result #i $up",
        "    end_if",
        "  end_if",
        "  gosub count",
        "  eval (set #e#k #i)",
        "end_while",
        "end_script",
        ":count",
        "set #n #n + 1",
        "return",
    };
}

// Script values are texts: numbers go into the array and the result as
// texts, and eval's variable is named by a text made at run time.
std::string LuaWork() {
    return "local text = 'the quick brown fox jumps over the lazy dog'\n"
           "local word = 'fox'\n"
           "local i, hits, n = 0, 0, 0\n"
           "local words, vars, result = {}, {}, nil\n"
           "local function count() n = n + 1 end\n"
           "while i < " + std::to_string(kPasses) + " do\n"
           "  i = i + 1\n"
           "  local k = i - (i // 8) * 8 + 1\n"
           "  local row = words[k]\n"
           "  if not row then row = {} words[k] = row end\n"
           "  row[1] = word\n"
           "  row[2] = tostring(i)\n"
           "  local w = row[1]\n"
           "  local p = string.find(text, w, 1, true) or 0\n"
           "  local piece = string.sub(text, p, p + 2)\n"
           "  local up = string.upper(piece)\n"
           "  if up == 'FOX' and p > 0 then\n"
           "    hits = hits + 1\n"
           "    if k == 1 then result = i .. ' ' .. up end\n"
           "  end\n"
           "  count()\n"
           "  vars['e' .. k] = i\n"
           "end\n"
           "return hits\n";
}

// Lines per call: the call, the procedure's set $result and end_proc, the
// loop's while, set and end_while.
constexpr double kLinesPerCall = 6.0;

std::vector<std::string> CallLines() {
    return {
        "set #i 0",
        "set $up FOX",
        "while #i < " + std::to_string(kCalls),
        "  set #i #i + 1",
        "  call tally #i $up",
        "end_while",
        "end_script",
        "proc tally #x $s",
        "  set $result #x $s",
        "end_proc",
    };
}

std::string LuaCall() {
    return "local i, up, last = 0, 'FOX', nil\n"
           "local function tally(x, s) return x .. ' ' .. s end\n"
           "while i < " + std::to_string(kCalls) + " do\n"
           "  i = i + 1\n"
           "  last = tally(i, up)\n"
           "end\n"
           "return last\n";
}

// Only reads: string and numeric variables in conditions, and the lines
// that close blocks or jump.
constexpr int kReadPasses = 4000;
constexpr double kReadLinesPerPass = 7.0;

std::vector<std::string> ReadLines() {
    return {
        "set $up FOX",
        "set $long a text longer than any short string keeps inline",
        "set #p 17",
        "set #i 0",
        "set #k 2",
        "while #i < " + std::to_string(kReadPasses),
        "  set #i #i + 1",
        "  if $up = FOX and #p > 0",
        "    if $long <> $up or #k = 1",
        "    end_if",
        "  end_if",
        "end_while",
        "end_script",
    };
}
// The read-only lines among them: the two ifs, the two end_ifs and the
// while (whose fast form reads #i); set #i and end_while are the others.
constexpr double kReadOnlyLinesPerPass = 5.0;

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Processor time of the process's other threads, in milliseconds: the
// script's, without the watcher's naps.
double OtherThreadsCpuMs() { return CpuMs(CLOCK_PROCESS_CPUTIME_ID) - CpuMs(CLOCK_THREAD_CPUTIME_ID); }

class WorkWorld : public bench::EngineWorld {
public:
    WorkWorld() {
        engine.Options().showScriptProcessing = false;
        script = engine.CreateScript(0);
    }
    // Runs the lines to their end; the heap allocations made meanwhile.
    std::uint64_t Run(const std::vector<std::string>& lines) {
        script->SetLines(lines);
        script->SetLineDelay("0");
        const std::uint64_t before = bench::Allocations();
        script->Start();
        // A nap between looks: a spinning watcher would take the processor
        // from the script it times when the cores are busy.
        while (script->IsRunning() || !script->IsSuspended())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        return bench::Allocations() - before;
    }
    std::shared_ptr<core::TScanThread> script;
};

void BM_ScriptWork(benchmark::State& state) {
    WorkWorld w;
    const std::vector<std::string> lines = WorkLines();
    std::uint64_t allocations = 0;
    const double cpu = OtherThreadsCpuMs();
    for (auto _ : state) allocations += w.Run(lines);
    state.counters["cpu_ms"] = benchmark::Counter(OtherThreadsCpuMs() - cpu, benchmark::Counter::kAvgIterations);
    const double passes = static_cast<double>(state.iterations()) * kPasses;
    const double run = passes * kLinesPerPass;
    state.counters["lines/s"] = benchmark::Counter(run, benchmark::Counter::kIsRate);
    state.counters["us/pass"] = benchmark::Counter(passes / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/line"] = static_cast<double>(allocations) / run;
}
BENCHMARK(BM_ScriptWork)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScriptCall(benchmark::State& state) {
    WorkWorld w;
    const std::vector<std::string> lines = CallLines();
    for (auto _ : state) w.Run(lines);
    const double calls = static_cast<double>(state.iterations()) * kCalls;
    state.counters["lines/s"] = benchmark::Counter(calls * kLinesPerCall, benchmark::Counter::kIsRate);
    state.counters["us/call"] = benchmark::Counter(calls / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScriptCall)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadOnlyLines(benchmark::State& state) {
    WorkWorld w;
    const std::vector<std::string> lines = ReadLines();
    w.Run(lines);  // the first run sizes the buffers that later runs keep
    std::uint64_t allocations = 0;
    for (auto _ : state) allocations += w.Run(lines);
    const double passes = static_cast<double>(state.iterations()) * kReadPasses;
    state.counters["lines/s"] = benchmark::Counter(passes * kReadLinesPerPass, benchmark::Counter::kIsRate);
    // Per read-only line, over the whole run: a run's fixed allocations
    // (its start, the two sets of each pass, which write) are counted in too.
    state.counters["allocs/read"] = static_cast<double>(allocations) / (passes * kReadOnlyLinesPerPass);
}
BENCHMARK(BM_ReadOnlyLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work in Lua, its chunk compiled once.
void RunLua(benchmark::State& state, const std::string& code, double linesPerIteration) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (luaL_loadstring(L, code.c_str()) != LUA_OK) {
        state.SkipWithError("lua did not load the work");
        lua_close(L);
        return;
    }
    const int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
    const double cpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
        lua_call(L, 0, 1);
        lua_pop(L, 1);
    }
    state.counters["cpu_ms"] =
        benchmark::Counter(CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpu, benchmark::Counter::kAvgIterations);
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * linesPerIteration, benchmark::Counter::kIsRate);
    lua_close(L);
}

void BM_LuaWork(benchmark::State& state) { RunLua(state, LuaWork(), kPasses * kLinesPerPass); }
BENCHMARK(BM_LuaWork)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LuaCall(benchmark::State& state) { RunLua(state, LuaCall(), kCalls * kLinesPerCall); }
BENCHMARK(BM_LuaCall)->Unit(benchmark::kMillisecond)->UseRealTime();

struct RegisterRatios {
    RegisterRatios() {
        bench::Ratio("players' lines (texts, arrays, gosub, eval) vs Lua 5.4", "BM_ScriptWork/real_time",
                     "BM_LuaWork/real_time", 15.0);
        bench::CounterRatio("the same lines, processor time vs Lua 5.4", "BM_ScriptWork/real_time",
                            "BM_LuaWork/real_time", "cpu_ms", 15.0);
        bench::Ratio("call of a procedure with parameters vs a Lua function", "BM_ScriptCall/real_time",
                     "BM_LuaCall/real_time");
        bench::Limit("heap allocations per line that only reads variables", "BM_ReadOnlyLines/real_time",
                     "allocs/read", 0.001, "");
    }
} registerRatios;

}  // namespace
}  // namespace dravnik
