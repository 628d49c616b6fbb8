#include "app/check_command.h"

namespace dravnik::app {

std::string FindingLine(const core::Finding& f) {
    std::string out = "line " + std::to_string(f.line) + ": " + std::string(core::SeverityWord(f.severity));
    if (f.text) out += " [" + std::to_string(f.text) + "]";
    out += ": ";
    for (const char c : f.message) {
        if (c == '\r') continue;
        out += c;
        if (c == '\n') out += "    ";
    }
    return out;
}

int CheckLoadedScript(core::ScriptEngine& engine, ConsoleHost& host, const std::string& file,
                      const core::CheckOptions& options) {
    const auto script = engine.Script(0);
    const auto procedures = engine.Script(core::ScriptEngine::kProceduresSlot);
    const std::vector<core::Finding> findings =
        core::CheckScript(*script->Lines(), {engine.Statements(), engine.Values(), procedures ? procedures->Lines().get() : nullptr},
                          options);
    for (const core::Finding& f : findings) host.Print(FindingLine(f));
    if (findings.empty()) host.Print(file + ": no findings");
    else host.Print(file + ": " + std::to_string(findings.size()) + (findings.size() == 1 ? " finding" : " findings"));
    return findings.empty() ? 0 : 1;
}

}  // namespace dravnik::app
