// Macro files come from users and from other people's recordings; any bytes
// must load as events or stop at a bad line, and whatever loads must write
// back as text that loads as the same events.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "actions/macro_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dravnik::actions;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<JournalEvent> events;
    const MacroReadResult read = ReadMacroText(text, events, 4096);
    if (events.size() > 4096) __builtin_trap();
    if (read.Ok() && read.line != 0) __builtin_trap();

    const std::string written = WriteMacroText(events);
    std::vector<JournalEvent> again;
    if (!ReadMacroText(written, again, 4096).Ok() || again != events) __builtin_trap();
    if (WriteMacroText(again) != written) __builtin_trap();
    return 0;
}
