// The trace of `set logging commands`: a line as written, with the value of
// each variable or array reference in parentheses right after it whenever the
// value differs from the reference's own text.
#pragma once

#include <string>
#include <string_view>

namespace dravnik::core {

class Substitution;

std::string TraceCommand(Substitution& substitution, std::string_view line);

}  // namespace dravnik::core
