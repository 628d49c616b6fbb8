// Key strings come straight from macro_send lines: any bytes must build into
// whole key presses (every key that goes down comes up, modifiers around
// it, 50 ms apart) or stop at a bad name, never crash or run away.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "actions/key_string.h"
#include "support/fake_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dravnik;
    static test::FakeInput input;
    const std::string_view keys(reinterpret_cast<const char*>(data), size);
    std::vector<platform::JournalEvent> events;
    const int result = actions::AppendKeyString(keys, input, events);
    if (result != actions::kKeyStringOk && result != actions::kKeyStringBadName) __builtin_trap();
    // At most Alt, Ctrl and Shift around each key: eight events a character.
    if (events.size() > 8 * size) __builtin_trap();

    int down[256] = {};
    for (std::size_t i = 0; i < events.size(); ++i) {
        const platform::JournalEvent& e = events[i];
        if (e.time != 50 * i || e.hwnd != 0 || e.paramH != (e.paramL >> 8)) __builtin_trap();
        const std::uint32_t vk = e.paramL & 0xFF;
        switch (e.message) {
            case 256: case 260: ++down[vk]; break;
            case 257: case 261: --down[vk]; break;
            default: __builtin_trap();
        }
        if (down[vk] < 0 || down[vk] > 1) __builtin_trap();
    }
    for (int d : down)
        if (d != 0) __builtin_trap();
    return 0;
}
