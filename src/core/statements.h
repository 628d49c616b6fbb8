// Statements: one handler per statement of the keyword table, all with one
// signature, registered by their families (flow, procedures, script
// management, and the action families outside core/).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/keywords.h"
#include "core/script_text.h"
#include "core/substitution.h"

namespace dravnik::core {

class TScanThread;
class LineCheck;

// What a statement works with while it runs on its script's thread.
struct Exec {
    TScanThread& script;
    Substitution& substitution;
    const ScriptText* text;   // the lines being run
    std::string line;         // the prepared text of the current line
    int& index;               // the line index; jumping assigns it
    // eval and log make a new line to be looked up and run again.
    bool redispatch = false;
    // The prepared line as read from the lines (null once a statement made a
    // new one): it carries the line's fast form.
    const TextLine* prepared = nullptr;

    std::string Param(int n) { return substitution.Param(line, n); }
    std::string Word(int n) const;
    // Continue with line k: the run loop adds one after the statement.
    void JumpTo(int k) { index = k - 1; }
    void ContinueAfter(int k) { index = k; }
    // Runs `newLine` as the statement of this line (eval, log).
    void Redispatch(std::string newLine) {
        line = std::move(newLine);
        redispatch = true;
        prepared = nullptr;
    }
    const FastLine* Fast() const { return prepared && prepared->fast ? &*prepared->fast : nullptr; }
    // Shows a numbered error message and applies the error policy: the
    // script stops when messages go to a message box. Messages are UTF-8,
    // the script's parts in them converted (core/texts.h).
    void Error(std::string_view message);
    // The same, and the script stops whatever the policy.
    void Fatal(std::string_view message);
};

using StatementHandler = void (*)(Exec&);
// What a statement would report on a line, found without running it
// (script_check.h). It sits beside the handler it mirrors.
using CheckHandler = void (*)(LineCheck&);

class StatementRegistry {
public:
    void Register(Stmt statement, StatementHandler handler) {
        handlers_[static_cast<std::size_t>(statement)] = handler;
    }
    StatementHandler Find(int statement) const {
        return statement >= 0 && statement < kStatementCount ? handlers_[static_cast<std::size_t>(statement)] : nullptr;
    }
    void RegisterCheck(Stmt statement, CheckHandler check) { checks_[static_cast<std::size_t>(statement)] = check; }
    CheckHandler FindCheck(int statement) const {
        return statement >= 0 && statement < kStatementCount ? checks_[static_cast<std::size_t>(statement)] : nullptr;
    }

private:
    std::array<StatementHandler, kStatementCount> handlers_{};
    std::array<CheckHandler, kStatementCount> checks_{};
};

// The families of core/.
void RegisterFlowStatements(StatementRegistry& registry);
void RegisterProcedureStatements(StatementRegistry& registry);
void RegisterScriptStatements(StatementRegistry& registry);
// The checks of the flow and procedure statements (flow_checks.cpp).
void RegisterFlowChecks(StatementRegistry& registry);

}  // namespace dravnik::core
