// Lines per second of a tight loop without delays, against the same loop in
// Lua 5.4 measured in the same run. Lua runs compiled bytecode; a script
// line is read again on every pass, so the gap shows what preparing lines
// once and the fast paths of substitution are worth.
#include <benchmark/benchmark.h>

#include <lua5.4/lauxlib.h>
#include <lua5.4/lua.h>
#include <lua5.4/lualib.h>

#include <chrono>
#include <thread>

#include "bench/alloc_counter.h"
#include "bench/engine_world.h"
#include "bench/ratios.h"
#include "core/script_engine.h"

namespace dravnik {
namespace {

constexpr int kPasses = 20000;
// Lines run per pass: while, set, if (false: on after end_if), end_while.
constexpr int kLinesPerPass = 4;

class LoopWorld : public bench::EngineWorld {
public:
    LoopWorld() {
        engine.Options().showScriptProcessing = false;
        script = engine.CreateScript(0);
    }
    std::shared_ptr<core::TScanThread> script;
};

void BM_ScriptLoop(benchmark::State& state) {
    LoopWorld w;
    const std::vector<std::string> lines = {
        "set #i 0",
        "while #i < " + std::to_string(kPasses),
        "  set #i #i + 1",
        "  if #i = -1",
        "  end_if",
        "end_while",
        "end_script",
    };
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        w.script->SetLines(lines);
        w.script->SetLineDelay("0");
        const std::uint64_t before = bench::Allocations();
        w.script->Start();
        // A nap between looks: a spinning watcher would take the processor from
        // the script it times when the cores are busy.
        while (w.script->IsRunning() || !w.script->IsSuspended())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        allocations += bench::Allocations() - before;
    }
    const double lines_run = static_cast<double>(state.iterations()) * kPasses * kLinesPerPass;
    state.counters["lines/s"] = benchmark::Counter(lines_run, benchmark::Counter::kIsRate);
    state.counters["allocs/line"] = static_cast<double>(allocations) / lines_run;
}
BENCHMARK(BM_ScriptLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LuaLoop(benchmark::State& state) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const std::string code = "local i = 0\n"
                             "while i < " + std::to_string(kPasses) + " do\n"
                             "  i = i + 1\n"
                             "  if i == -1 then end\n"
                             "end\n";
    if (luaL_loadstring(L, code.c_str()) != LUA_OK) {
        state.SkipWithError("lua did not load the loop");
        lua_close(L);
        return;
    }
    const int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
        lua_call(L, 0, 0);
    }
    const double lines_run = static_cast<double>(state.iterations()) * kPasses * kLinesPerPass;
    state.counters["lines/s"] = benchmark::Counter(lines_run, benchmark::Counter::kIsRate);
    lua_close(L);
}
BENCHMARK(BM_LuaLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

struct RegisterRatios {
    RegisterRatios() {
        bench::Ratio("tight script loop vs the same loop in Lua 5.4", "BM_ScriptLoop/real_time", "BM_LuaLoop/real_time",
                     20.0);
    }
} registerRatios;

}  // namespace
}  // namespace dravnik
