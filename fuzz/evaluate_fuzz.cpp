// Expressions come from scripts after substitution, so they can hold any
// bytes; every one must give a value or a numbered error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/expression.h"

namespace {

bool IsResultChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == 'x' || c == '-' || c == ' ';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dravnik::core;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const EvalResult r = Evaluate(text);
    if (r.code < kEvalMissingOperator || r.code > 0) __builtin_trap();
    if (r.Ok()) {
        // Numbers, or operator-free text kept as it was, between single blanks.
        for (std::size_t i = 0; i < r.text.size(); ++i) {
            if (!IsResultChar(r.text[i])) __builtin_trap();
            if (r.text[i] == ' ' && (i == 0 || i + 1 == r.text.size() || r.text[i + 1] == ' ')) __builtin_trap();
        }
    } else {
        if (!r.text.empty() || EvalMessage(r.code).empty()) __builtin_trap();
        // Hexadecimal literals can lengthen the text a little, never double it.
        const bool placed = r.code == kEvalDivisionByZero
                                ? r.position == -1
                                : r.position >= 1 && static_cast<std::size_t>(r.position) <= 2 * size + 2;
        if (!placed) __builtin_trap();
    }
    if (EvalErrorReport(1, r).empty()) __builtin_trap();
    return 0;
}
