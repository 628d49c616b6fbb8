#include "core/trace.h"

#include "core/substitution.h"
#include "core/text.h"

namespace dravnik::core {

namespace {

// Where a reference written at `start` ends: a variable name as the
// substitution reads it, or an array reference through its "]".
std::size_t ReferenceEnd(std::string_view line, std::size_t start) {
    std::size_t j = start + 1;
    bool sigilAllowed = false;
    while (j < line.size()) {
        const char c = line[j];
        if (sigilAllowed && (c == '#' || c == '$')) {
            sigilAllowed = false;
            ++j;
            continue;
        }
        if (!IsWordChar(c) || c == '(' || c == ')' || c == '#' || c == '$' || c == '%' || c == '+' || c == '-' ||
            c == '*' || c == '/' || c == '=' || c == '<' || c == '>' || c == '!')
            break;
        sigilAllowed = c == '.';
        ++j;
    }
    if (line[start] == '%') {
        const std::size_t close = line.find(']', j);
        if (close != std::string_view::npos) return close + 1;
    }
    return j;
}

}  // namespace

std::string TraceCommand(Substitution& substitution, std::string_view line) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == '#' || c == '$' || c == '%') && i + 1 < line.size() && IsWordChar(line[i + 1])) {
            const std::size_t end = ReferenceEnd(line, i);
            const std::string_view ref = line.substr(i, end - i);
            const std::string value = substitution.Param("supvaronly " + std::string(ref), -1);
            out.append(ref);
            if (value != ref) out += "(" + value + ")";
            i = end;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

}  // namespace dravnik::core
