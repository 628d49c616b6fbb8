// Rules of the block, jump, procedure and wait statements that running a
// script and checking it before it runs both need: the searches a statement
// makes, the words it takes apart and the texts of its messages. The
// statements (flow_statements.cpp, procedure_statements.cpp, run_loop.cpp)
// and the check (script_check.cpp, flow_checks.cpp) call these same
// functions, so a check never tells a user something a run would not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravnik::core {

class ScriptText;
class ValueRegistry;

// ---- messages

// A script's message as the run shows it: at most 255 characters, "/n" made
// a line break.
std::string MessageAsShown(std::string_view text);
// "(" line index, then text N: the messages that begin with their line
// ("): Can't define variable name" and the like).
std::string NumberedMessage(int index, int text);
// goto and gosub: "Label '" name "' not found, check the script".
std::string LabelMissingMessage(std::string_view name);
// A first word that is no statement: "Unrecognized command: " word.
std::string UnknownCommandMessage(std::string_view word);
// A statement that raised an error: "(" line "): Error, check the script!"
// error, a line break and the line.
std::string CrashMessage(int index, std::string_view error, std::string_view line);

// A first word that is a label (":name"): no statement, and no unknown word.
bool IsLabelWord(std::string_view word);

// ---- break

// Where `break [levels]` goes on: the line after which the run continues
// (-1 when the search runs past the last line), and how many repeat and
// for frames the jump leaves (zero or negative).
struct BreakTarget {
    int line = -1;
    int repeats = 0;
    int fors = 0;
};
BreakTarget FindBreakTarget(const ScriptText& text, int from, int levels);

// ---- procedures

enum class ProcedureFound { Found, Missing, TwoProcs, NoEnd };

// The first proc line of a procedure (its name compared in lower case), or -1.
int FindProcedureLine(const ScriptText& text, std::string_view lowerName);
// The body of the procedure whose proc line is `procLine`: the raw lines
// after it up to and including the first end_proc.
ProcedureFound ProcedureBodyAt(const ScriptText& text, int procLine, std::vector<std::string>* body = nullptr);
// What call (and proc met in the run) report when a procedure cannot run;
// `inProceduresFile` when the search had gone on into the file of
// procedures. Empty for Found.
std::string ProcedureProblem(ProcedureFound found, std::string_view name, bool inProceduresFile);

// ---- for

// The parameters after the variable of a for line, as written: start, end
// and step. A value function or an array keeps the group written after it
// with a blank ("size (%a)", "%a [2]"), as on the other lines that take
// values.
std::vector<std::string> ForParameters(const ValueRegistry& values, std::string_view line);

// ---- wait

// The milliseconds of a delay in the format of wait: "" or "0" none, an
// integer, or an integer with the unit s, sec, m, min, h or hour (the last
// letter names it, in any case). Nothing when the text is no delay: the
// wait then stops the script with message 425.
std::optional<std::int64_t> DelayMilliseconds(std::string_view delay);
// The delay a wait line waits for, from its substituted text: an integer as
// it is, else the result of the text as an expression when it has one,
// else the text itself.
std::string WaitDelayText(std::string substituted);

}  // namespace dravnik::core
