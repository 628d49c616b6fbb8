#include "core/lexer.h"
#include "core/scan_thread.h"
#include "core/statements.h"

namespace dravnik::core {

std::string Exec::Word(int n) const { return core::Word(line, n); }

void Exec::Error(std::string_view message) {
    if (script.ShowMessage(message)) {
        script.StoppedByError = true;
        script.StopRequested = true;
        script.Running = false;
    }
}

void Exec::Fatal(std::string_view message) {
    script.ShowMessage(message);
    script.StoppedByError = true;
    script.StopRequested = true;
    script.Running = false;
}

}  // namespace dravnik::core
