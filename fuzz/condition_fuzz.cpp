// Any condition text ends with true or false, a message box, or a
// conversion error for the run loop; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/condition.h"
#include "core/errors.h"
#include "fuzz/script_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    auto& world = dravnik::fuzz::ScriptWorld::Get();
    world.s0->StartOnCallingThread();
    world.host.errorBoxes.clear();
    dravnik::core::Substitution s(*world.s0);
    try {
        dravnik::core::Condition(s, "if " + std::string(reinterpret_cast<const char*>(data), size));
    } catch (const dravnik::core::ScriptError&) {
    }
    return 0;
}
