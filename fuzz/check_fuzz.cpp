// The check reads scripts as users type them, half-finished: any lines must
// be checked without a crash or a hang, and every finding must name a line
// of the script and carry a message. A NUL byte separates the script from a
// file of procedures.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/script_check.h"
#include "fuzz/script_fuzz.h"

namespace {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dravnik;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const core::ScriptText script(SplitLines(input.substr(0, split)), false);
    const core::ScriptText procedures(split == std::string_view::npos ? std::vector<std::string>{}
                                                                      : SplitLines(input.substr(split + 1)),
                                      false);
    fuzz::ScriptWorld& world = fuzz::ScriptWorld::Get();
    const core::CheckSources sources{world.engine.Statements(), world.engine.Values(), &procedures};
    for (const bool strict : {true, false}) {
        core::CheckOptions options;
        options.messagesStop = strict;
        options.stopOnUnknownCommand = strict;
        options.lineDelay = strict ? "100" : "2ms";
        for (const core::Finding& f : core::CheckScript(script, sources, options))
            if (f.line < 0 || f.line >= script.Size() || f.message.empty()) __builtin_trap();
    }
    return 0;
}
