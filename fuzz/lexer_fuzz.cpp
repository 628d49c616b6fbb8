// Script text comes from users: any bytes must split and prepare without a
// read past the line, and words must be pieces of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/lexer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const auto p = dravnik::core::PrepareLine(lines, i);
        if (p.next < i || p.next > static_cast<int>(lines.size())) __builtin_trap();
        for (int n = -4; n <= 6; ++n) {
            int position = 0;
            const std::string_view w = dravnik::core::WordView(lines[static_cast<std::size_t>(i)], n, &position);
            if (!w.empty() && lines[static_cast<std::size_t>(i)].compare(static_cast<std::size_t>(position - 1),
                                                                          w.size(), w) != 0)
                __builtin_trap();
        }
    }
    dravnik::core::FindLabel(lines, text.substr(0, 8));
    return 0;
}
