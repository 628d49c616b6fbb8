// The check of a script before it runs: every message the run would give
// that can be known from the lines alone, with the line it comes on and
// whether the run would stop there. Nothing is run: the lines are prepared
// as the run loop prepares them (ScriptText), and each statement's check,
// registered beside its handler (StatementRegistry::RegisterCheck), asks
// the same searches and builds the same message texts as the statement
// (flow_rules.h, condition.h, the set targets). What the run decides from
// values (a label computed from a variable, a wait of $delay) is no finding:
// only literal texts are checked.
//
// Lines inside a procedure are checked as the procedure's own thread runs
// them: its searches see only the procedure's lines, and its messages count
// their line numbers from the procedure's first line, while the finding's
// line is the line of the script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/script_text.h"

namespace dravnik::core {

class StatementRegistry;
class ValueRegistry;
class ScriptError;

// What the run does at a finding.
enum class Severity : std::uint8_t {
    Stops,   // shows the message and stops the script (or the procedure)
    Pauses,  // shows the message and pauses (an unknown command)
    GoesOn,  // shows the message and goes on with the next line
    Silent,  // shows nothing and goes on, but reads the line otherwise than it looks
};
// "stops", "pauses", "goes on", "silent".
std::string_view SeverityWord(Severity severity);

struct Finding {
    int line = 0;       // of the script, counting from 0 as the gutter does
    int text = 0;       // the number of the message's first interface text; 0 for texts of their own
    Severity severity = Severity::Stops;
    std::string message;  // as the run shows it, in the language in force
};

// What the run's behaviour at a finding depends on.
struct CheckOptions {
    // Messages go to the message box (the default output): a failing
    // statement stops the script. Off, it goes on with the next line.
    bool messagesStop = true;
    // "Stop script on unknown command": an unknown first word pauses with
    // a message; off, the run skips it without a word.
    bool stopOnUnknownCommand = true;
    // The delay between lines and the delay of lines without a statement,
    // in the format of wait.
    std::string lineDelay = "0";
    std::string emptyLinePause = "0";
};

struct CheckSources {
    const StatementRegistry& statements;
    const ValueRegistry& values;
    const ScriptText* procedures = nullptr;  // the file of procedures (slot 99), if there is one
};

// The findings of a script, by line (in the order of the lines, and on one
// line in the order the run meets them).
std::vector<Finding> CheckScript(const ScriptText& script, const CheckSources& sources, const CheckOptions& options);

// One line being checked, as a statement's check sees it.
class LineCheck {
public:
    LineCheck(const ScriptText& text, int index, int scriptLine, const ScriptText& root, const CheckSources& sources,
              const CheckOptions& options, std::vector<Finding>& out);

    const ScriptText& text;  // the lines the run searches: the script, or the procedure's body
    const TextLine& line;    // the prepared line
    const int index;         // the line index as the run counts it
    const ScriptText& root;  // the script (where call looks for procedures first)
    const CheckSources& sources;

    // Word n without substitution (as Exec::Word).
    std::string Word(int n) const;
    // Word n as the run's Param gives it, when the word needs no value of
    // the run to be known; nothing otherwise.
    std::optional<std::string> Literal(int n) const;
    // Whether a text the statement builds itself takes values when substituted.
    bool TakesValues(std::string_view text) const;
    // ... or names a reserved word or function (what conditions substitute
    // before they take their groups).
    bool NamesValues(std::string_view text) const;

    // The run's ways to end a statement with a message:
    // a failed statement under the error policy (Exec::Error),
    void Error(int text, std::string message);
    // one that stops whatever the policy (Exec::Fatal),
    void Fatal(int text, std::string message);
    // an error box (shown as it is, not as a script's message) and a stop,
    void ErrorBox(int text, std::string message);
    // one that shows its message and goes on whatever the policy,
    void GoesOn(int text, std::string message);
    // an error raised inside the statement (the run loop's crash report),
    void Crash(const ScriptError& error);
    // the first word is no statement (the run loop's unknown command),
    void Unknown();
    // and a line the run takes otherwise than it reads, without a word.
    void Silent(std::string message);

private:
    const CheckOptions& options_;
    std::vector<Finding>& out_;
    int scriptLine_;
};

// The check of a word that is no statement with an action: registered for
// the words of the table that the run treats as unknown.
void CheckUnknownWord(LineCheck& check);

}  // namespace dravnik::core
