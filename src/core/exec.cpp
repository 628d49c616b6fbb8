#include "core/lexer.h"
#include "core/script_thread.h"
#include "core/statements.h"

namespace dravnik::core {

std::string Exec::Word(int n) const { return core::Word(line, n); }

void Exec::Error(std::string_view message) { script.ReportError(message); }

void Exec::Fatal(std::string_view message) { script.StopWithError(message); }

}  // namespace dravnik::core
