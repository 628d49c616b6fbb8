// The checks of the flow and procedure statements: for each, what its
// handler (flow_statements.cpp, procedure_statements.cpp) would report on a
// line, in the order it would report it, found with the handler's own
// searches and message texts. A check stops where the handler's outcome
// depends on a value of the run.
#include <optional>
#include <string>

#include "core/condition.h"
#include "core/errors.h"
#include "core/expression.h"
#include "core/flow_rules.h"
#include "core/keywords.h"
#include "core/script_check.h"
#include "core/statements.h"
#include "core/substitution.h"
#include "core/text.h"
#include "core/texts.h"

namespace dravnik::core {

namespace {

// A "(" the condition leaves in its word and a lone double quote change
// what the condition compares without a message; the run goes on.
constexpr char kOpenWithoutClose[] = "'(' without ')': it stays in its word, and the condition compares it as text";
constexpr char kOddQuotes[] = "A double quote without its partner: it stays in its word, and the condition compares it as text";

// The groups of a condition are taken after its reserved words and
// functions are substituted; without any, they are those of the line.
void CheckCondition(LineCheck& c) {
    if (c.line.text.find_first_of("()\"") == std::string::npos) return;  // nothing to group or quote
    if (c.NamesValues(c.line.text)) return;
    const ConditionShape shape = ShapeOfCondition(c.line.text);
    if (shape.closeWithoutOpen) {
        c.ErrorBox(465, Text(465));
        return;
    }
    if (shape.openWithoutClose) c.Silent(kOpenWithoutClose);
    if (shape.oddQuotes) c.Silent(kOddQuotes);
}

// The loop end at `end` is no partner of any opener: the backward search
// for its opener, as the forward searches pair them, finds none.
bool Orphan(const LineCheck& c, Stmt opener, Stmt closer, Search search) {
    int depth = 0;
    for (int i = c.index - 1; i >= 0; --i) {
        const int st = c.text.Line(i).statement;
        if (st == static_cast<int>(closer)) ++depth;
        else if (st == static_cast<int>(opener) && --depth < 0) return c.text.Find(search, i) != c.index;
    }
    return true;
}

// An integer a statement reads with StrToInt: its conversion error is the
// run's report when the text is no integer.
bool Integer(LineCheck& c, const std::string& text) {
    if (ToInt(text)) return true;
    c.Crash(ConvertError(text));
    return false;
}

// ---------------------------------------------------------------- blocks

void CheckIf(LineCheck& c) {
    if (c.text.Find(Search::EndOfIf, c.index) < 0) return c.Error(453, Text(453));
    CheckCondition(c);
}

void CheckElse(LineCheck& c) {
    if (c.text.Find(Search::EndOfIf, c.index) < 0) c.Error(453, Text(453));
}

void CheckWhile(LineCheck& c) {
    if (c.text.Find(Search::EndOfWhile, c.index) < 0) return c.Error(440, Text(440));
    CheckCondition(c);
}

void CheckEndWhile(LineCheck& c) {
    if (c.text.Find(Search::StartOfWhile, c.index) < 0) c.Error(441, Text(441));
}

void CheckFor(LineCheck& c) {
    const std::string variable = Lower(c.Word(1));  // the target, as written
    if (variable.size() < 2 || variable[0] != '#') return c.Error(460, NumberedMessage(c.index, 460));
    const std::vector<std::string> parameters = ForParameters(c.sources.values, c.line.text);
    // Parameter i as the run substitutes it ("calc " + it, the rest of the line).
    const auto literal = [&](std::size_t i) -> std::optional<std::string> {
        if (i >= parameters.size()) return std::string();
        if (c.TakesValues(parameters[i])) return std::nullopt;
        std::string v = parameters[i];
        FinishWord(v, -1);
        MarkHexadecimal(v);
        return v;
    };
    for (const std::size_t bound : {std::size_t{0}, std::size_t{1}})  // start, then end
        if (const auto v = literal(bound); v && !Integer(c, *v)) return;
    if (c.text.Find(Search::EndOfFor, c.index) < 0) c.Error(461, Text(461));
}

// Reached with no for frame on the stack: whatever the policy, it goes on.
void CheckEndFor(LineCheck& c) {
    if (Orphan(c, Stmt::For, Stmt::EndFor, Search::EndOfFor)) c.GoesOn(462, NumberedMessage(c.index, 462));
}

void CheckRepeat(LineCheck& c) {
    if (const auto count = c.Literal(-1)) {
        const EvalResult r = Evaluate(*count);
        if (!r.Ok()) return c.Error(0, EvalErrorReport(c.index, r));
        if (!Integer(c, r.text)) return;
    }
    if (c.text.Find(Search::EndOfRepeat, c.index) < 0) c.Error(467, Text(467));
}

void CheckEndRepeat(LineCheck& c) {
    if (Orphan(c, Stmt::Repeat, Stmt::EndRepeat, Search::EndOfRepeat)) c.Error(468, Text(468));
}

// ---------------------------------------------------------------- break, continue, jumps

void CheckBreak(LineCheck& c) {
    const auto levels = c.Literal(1);
    if (!levels) return;
    if (FindBreakTarget(c.text, c.index, ToInt(*levels).value_or(1)).line < 0) c.Error(449, Text(449));
}

void CheckContinue(LineCheck& c) {
    if (c.text.Find(Search::EndOfLoop, c.index) < 0) c.Error(449, Text(449));
}

void CheckJump(LineCheck& c) {
    const auto label = c.Literal(-1);
    if (!label) return;
    const std::string name = Lower(*label);
    if (c.text.FindLabel(name) < 0) c.Error(454, LabelMissingMessage(name));
}

// ---------------------------------------------------------------- wait

void CheckWait(LineCheck& c) {
    const auto delay = c.Literal(-1);
    if (delay && !DelayMilliseconds(WaitDelayText(*delay))) c.Fatal(425, Text(425));
}

// ---------------------------------------------------------------- procedures

void CheckCall(LineCheck& c) {
    const auto word = c.Literal(1);
    if (!word) return;
    const std::string name = Lower(*word);
    ProcedureFound found = ProcedureFound::Missing;
    bool inProceduresFile = false;
    if (const int line = FindProcedureLine(c.root, name); line >= 0) {
        found = ProcedureBodyAt(c.root, line);
    } else {
        inProceduresFile = true;
        if (const ScriptText* procedures = c.sources.procedures)
            if (const int at = FindProcedureLine(*procedures, name); at >= 0) found = ProcedureBodyAt(*procedures, at);
    }
    if (found != ProcedureFound::Found)
        c.Fatal(found == ProcedureFound::Missing ? 489 : 444, ProcedureProblem(found, name, inProceduresFile));
}

void CheckProc(LineCheck& c) {
    if (c.text.Find(Search::EndOfProc, c.index) < 0)
        c.Fatal(444, ProcedureProblem(ProcedureFound::NoEnd, c.Word(1), false));
}

}  // namespace

void RegisterFlowChecks(StatementRegistry& r) {
    r.RegisterCheck(Stmt::If, CheckIf);
    r.RegisterCheck(Stmt::IfNot, CheckIf);
    r.RegisterCheck(Stmt::Else, CheckElse);
    r.RegisterCheck(Stmt::While, CheckWhile);
    r.RegisterCheck(Stmt::WhileNot, CheckWhile);
    r.RegisterCheck(Stmt::EndWhile, CheckEndWhile);
    r.RegisterCheck(Stmt::For, CheckFor);
    r.RegisterCheck(Stmt::EndFor, CheckEndFor);
    r.RegisterCheck(Stmt::Repeat, CheckRepeat);
    r.RegisterCheck(Stmt::EndRepeat, CheckEndRepeat);
    r.RegisterCheck(Stmt::Break, CheckBreak);
    r.RegisterCheck(Stmt::Continue, CheckContinue);
    r.RegisterCheck(Stmt::Goto, CheckJump);
    r.RegisterCheck(Stmt::Gosub, CheckJump);
    r.RegisterCheck(Stmt::Wait, CheckWait);
    r.RegisterCheck(Stmt::Call, CheckCall);
    r.RegisterCheck(Stmt::Proc, CheckProc);
}

}  // namespace dravnik::core
