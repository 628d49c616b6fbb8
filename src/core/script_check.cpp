#include "core/script_check.h"

#include <algorithm>
#include <exception>

#include "core/errors.h"
#include "core/flow_rules.h"
#include "core/keywords.h"
#include "core/lexer.h"
#include "core/statements.h"
#include "core/substitution.h"
#include "core/text.h"
#include "core/texts.h"

namespace dravnik::core {

namespace {

// A delay the wait takes (the line delay reads a plain number by itself).
bool DelayOk(std::string_view delay) { return delay.empty() || ToInt(delay) || DelayMilliseconds(delay); }

// Runs the check of one line as the run loop dispatches it: a label does
// nothing, a word without a statement is unknown, a statement is checked
// by the check registered beside its handler.
void CheckLine(LineCheck& c) {
    const int statement = c.line.statement;
    if (statement == static_cast<int>(Stmt::Label)) return;
    if (statement < 0) {
        if (!IsLabelWord(c.line.command)) c.Unknown();
        return;
    }
    if (!c.sources.statements.Find(statement)) return;
    const CheckHandler check = c.sources.statements.FindCheck(statement);
    if (!check) return;
    // A check is plain reading; should one ever throw, the line goes
    // unchecked rather than the editor or the runner down with it.
    try {
        check(c);
    } catch (const std::exception&) {
    }
}

// The lines a run of `text` from line 0 takes as its own, in order: block
// comments are stepped over from their opening line, and with
// `skipProcedures` a proc line jumps to after its end_proc (the lines
// between belong to the procedure). A proc without an end_proc ends the run
// there.
std::vector<int> LinesRun(const ScriptText& text, bool skipProcedures) {
    std::vector<int> lines;
    for (int i = 0; i < text.Size();) {
        const TextLine& line = text.Line(i);
        lines.push_back(i);
        if (!line.raw.empty() && line.next != i) {
            i = line.next + 1;
            continue;
        }
        if (skipProcedures && line.statement == static_cast<int>(Stmt::Proc)) {
            const int end = text.Find(Search::EndOfProc, i);
            if (end < 0) break;
            i = end + 1;
            continue;
        }
        ++i;
    }
    return lines;
}

}  // namespace

std::string_view SeverityWord(Severity severity) {
    switch (severity) {
        case Severity::Stops: return "stops";
        case Severity::Pauses: return "pauses";
        case Severity::GoesOn: return "goes on";
        case Severity::Silent: return "silent";
    }
    return {};
}

// ---------------------------------------------------------------- LineCheck

LineCheck::LineCheck(const ScriptText& t, int i, int scriptLine, const ScriptText& r, const CheckSources& s,
                     const CheckOptions& options, std::vector<Finding>& out)
    : text(t), line(t.Line(i)), index(i), root(r), sources(s), options_(options), out_(out), scriptLine_(scriptLine) {}

std::string LineCheck::Word(int n) const { return core::Word(line.text, n); }

std::optional<std::string> LineCheck::Literal(int n) const {
    const std::string_view raw = WordView(line.text, n);
    if (n == 0) return Lower(raw);
    if (TakenAsWritten(line.text, n)) return std::string(raw);
    if (core::TakesValues(raw, sources.values)) return std::nullopt;
    std::string word(raw);
    FinishWord(word, n);
    return word;
}

bool LineCheck::TakesValues(std::string_view t) const { return core::TakesValues(t, sources.values); }

bool LineCheck::NamesValues(std::string_view t) const { return core::NamesValues(t, sources.values); }

void LineCheck::Error(int t, std::string message) {
    out_.push_back({scriptLine_, t, options_.messagesStop ? Severity::Stops : Severity::GoesOn, MessageAsShown(message)});
}

void LineCheck::Fatal(int t, std::string message) {
    out_.push_back({scriptLine_, t, Severity::Stops, MessageAsShown(message)});
}

void LineCheck::ErrorBox(int t, std::string message) {
    out_.push_back({scriptLine_, t, Severity::Stops, std::move(message)});
}

void LineCheck::GoesOn(int t, std::string message) {
    out_.push_back({scriptLine_, t, Severity::GoesOn, MessageAsShown(message)});
}

void LineCheck::Crash(const ScriptError& error) { Fatal(479, CrashMessage(index, error.Text(), line.text)); }

void LineCheck::Unknown() {
    out_.push_back({scriptLine_, 478, options_.stopOnUnknownCommand ? Severity::Pauses : Severity::Silent,
                    MessageAsShown(UnknownCommandMessage(line.command))});
}

void LineCheck::Silent(std::string message) { out_.push_back({scriptLine_, 0, Severity::Silent, std::move(message)}); }

void CheckUnknownWord(LineCheck& check) { check.Unknown(); }

// ---------------------------------------------------------------- the script

std::vector<Finding> CheckScript(const ScriptText& script, const CheckSources& sources, const CheckOptions& options) {
    std::vector<Finding> out;
    // The run waits the line delay before the first line with a statement
    // and the empty-line pause at the first line without one; a delay the
    // wait refuses stops it there.
    bool lineDelayMet = false;
    bool emptyPauseMet = false;
    for (const int i : LinesRun(script, true)) {
        const TextLine& line = script.Line(i);
        LineCheck check(script, i, i, script, sources, options, out);
        if (!line.raw.empty() && line.next != i) continue;  // a block comment opens here
        if (line.command.empty()) {
            if (!emptyPauseMet && !DelayOk(options.emptyLinePause)) check.Fatal(425, Text(425));
            emptyPauseMet = true;
            continue;
        }
        if (!lineDelayMet && !DelayOk(options.lineDelay)) check.Fatal(425, Text(425));
        lineDelayMet = true;
        CheckLine(check);
    }
    // Each procedure as its own thread runs it: from the first proc line of
    // its name (a second one of that name is never called), its body alone.
    for (int p = 0; p < script.Size(); ++p) {
        const TextLine& proc = script.Line(p);
        if (proc.statement != static_cast<int>(Stmt::Proc)) continue;
        if (FindProcedureLine(script, Lower(Word(proc.text, 1))) != p) continue;
        std::vector<std::string> lines;
        if (ProcedureBodyAt(script, p, &lines) != ProcedureFound::Found) continue;
        const ScriptText body(std::move(lines), false);
        for (const int k : LinesRun(body, false)) {
            const TextLine& line = body.Line(k);
            if (line.command.empty()) continue;
            LineCheck check(body, k, p + 1 + k, script, sources, options, out);
            CheckLine(check);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return out;
}

}  // namespace dravnik::core
