// Any statement line, whatever its references, must substitute to an end:
// no crash, no endless expansion, no runaway memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/script_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    auto& world = dravnik::fuzz::ScriptWorld::Get();
    const std::string line(reinterpret_cast<const char*>(data), size);
    dravnik::core::Substitution s(*world.s0);
    for (int n : {-2, -1, 0, 1, 2, 5}) {
        const std::string word = s.Param(line, n);
        if (word.size() > (std::size_t{1} << 22)) __builtin_trap();
    }
    for (const char* mode : {"calc ", "supoponly ", "supvaronly ", "exec ", "get "})
        s.Param(mode + line, -1);
    return 0;
}
