// Control flow: conditional blocks, loops, jumps to labels, subroutines,
// the end of a script and the waits. Block statements find their partner
// lines in the script text when they run (remembered per text once found).
#include <algorithm>
#include <string>
#include <vector>

#include "core/codepage.h"
#include "core/condition.h"
#include "core/errors.h"
#include "core/expression.h"
#include "core/fast_lines.h"
#include "core/flow_rules.h"
#include "core/keywords.h"
#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/statements.h"
#include "core/substitution.h"
#include "core/text.h"
#include "core/texts.h"
#include "core/values.h"

namespace dravnik::core {

namespace {

// The condition of the line: its fast form when it has one that can decide.
bool Holds(Exec& x) {
    // The fast form is tried first. A requested stop answers false at once, and both callers check
    // the stop right after and return, so that value never decides a branch. TryFastCondition
    // gives nothing when the full way must decide, and then Condition substitutes and reads the
    // line.
    if (const FastLine* f = x.Fast(); f && f->condition) {
        if (x.script.StopRequested()) return false;
        if (const auto v = TryFastCondition(*f->condition, x.script.Vars())) return *v;
    }
    return Condition(x.substitution, x.line);
}

// ---------------------------------------------------------------- if

void IfCommon(Exec& x, bool negate) {
    // The end is searched before the condition is read, so a block without end_if reports 453
    // without its condition ever being evaluated, in the same order as the check.
    const int end = x.text->Find(Search::EndOfIf, x.index);
    if (end < 0) {
        x.Error(Text(453));
        return;
    }
    bool holds = Holds(x);
    if (x.script.StopRequested()) return;
    if (negate) holds = !holds;
    // A false condition continues after the else line when there is one, so the else body runs and
    // the Else statement itself is never executed there.
    if (!holds) {
        const int otherwise = x.text->Find(Search::ElseOfIf, x.index);
        x.ContinueAfter(otherwise >= 0 ? otherwise : end);
    }
}

void If(Exec& x) { IfCommon(x, false); }
void IfNot(Exec& x) { IfCommon(x, true); }

// Reached only from the true branch: skip the false one.
void Else(Exec& x) {
    // Else only runs when the true branch falls into it, so it skips everything up to end_if.
    const int end = x.text->Find(Search::EndOfIf, x.index);
    if (end < 0) x.Error(Text(453));
    else x.ContinueAfter(end);
}

// end_if and labels mark places only; running them does nothing.
void Nothing(Exec&) {}

// ---------------------------------------------------------------- while

void WhileCommon(Exec& x, bool negate) {
    // Without its end_while the line reports 440 before the condition is read.
    const int end = x.text->Find(Search::EndOfWhile, x.index);
    if (end < 0) {
        x.Error(Text(440));
        return;
    }
    bool holds = Holds(x);
    if (x.script.StopRequested()) return;
    if (negate) holds = !holds;
    // A true condition falls into the body; end_while later jumps back onto this line, so the
    // condition is read again each pass.
    if (!holds) x.ContinueAfter(end);
}

void While(Exec& x) { WhileCommon(x, false); }
void WhileNot(Exec& x) { WhileCommon(x, true); }

void EndWhile(Exec& x) {
    // JumpTo, unlike ContinueAfter, lands on the while line itself so that its condition runs.
    const int start = x.text->Find(Search::StartOfWhile, x.index);
    if (start < 0) x.Error(Text(441));
    else x.JumpTo(start);
}

// ---------------------------------------------------------------- for

void For(Exec& x) {
    TScanThread& s = x.script;
    // A frame that already carries this line means the for line ran again while its loop was still
    // open; that reports 459.
    for (const ForFrame& f : s.forStack) {
        if (f.forLine == x.index) {
            x.Error(Text(459));
            return;
        }
    }
    const std::string variable = Lower(x.Param(1));
    // The target must be '#' followed by at least one character; "#" alone or "i" reports 460.
    if (variable.size() < 2 || variable[0] != '#') {
        x.Error(NumberedMessage(x.index, 460));
        return;
    }
    const std::string name = variable.substr(1);
    const std::vector<std::string> parameters = ForParameters(s.Engine().Values(), x.line);
    // Parameter i with its values, as Param gives a word: in the order
    // start, step, end.
    const auto valueOf = [&](std::size_t i) {
        if (i >= parameters.size()) return std::string();
        std::string v = x.substitution.Calc(parameters[i]);
        MarkHexadecimal(v);
        return v;
    };
    // The variable is created if needed and set to the start before the frame is pushed and before
    // the end is searched.
    s.Vars().EnsureNumeric(name);
    const std::int32_t value = StrToInt(valueOf(0));
    s.Vars().SetNumeric(name, value);

    ForFrame frame;
    frame.name = VariableStore::NormalName(name);
    frame.forLine = x.index;
    // Parameter 2 is the step; when ToInt reads no integer from it, the step is 1.
    frame.step = ToInt(valueOf(2)).value_or(1);
    frame.endValue = StrToInt(valueOf(1));
    s.forStack.push_back(frame);
    const int end = x.text->Find(Search::EndOfFor, x.index);
    if (end < 0) {
        x.Error(Text(461));
        return;
    }
    s.forStack.back().endLine = end;
    // The body is skipped when the start already lies past the end in the step's direction. For
    // "for #i 5 1" with step 1, 1 < 5 jumps onto end_for, whose next value 6 fails and pops the
    // frame. A zero step never skips here.
    if ((frame.step > 0 && frame.endValue < value) || (frame.step < 0 && value < frame.endValue)) x.JumpTo(end);
}

void EndFor(Exec& x) {
    TScanThread& s = x.script;
    const std::optional<std::int32_t> value =
        s.forStack.empty() ? std::nullopt : s.Vars().Numeric(s.forStack.back().name);
    // With no frame, or with its variable gone, the line shows 462 and the run goes on.
    if (!value) {
        // Whatever the error policy, the script goes on.
        s.ShowMessage(NumberedMessage(x.index, 462));
        return;
    }
    const ForFrame& f = s.forStack.back();
    // The sum is taken in 64 bits so the test cannot overflow. For value 2147483647 with step 1
    // and end 2147483647, next is 2147483648, which passes the end, so the loop ends. A stored
    // value wraps through uint32. With step 0 the loop always goes on.
    const std::int64_t next = static_cast<std::int64_t>(*value) + f.step;
    const bool goesOn = (f.step > 0 && f.endValue >= next) || (f.step < 0 && next >= f.endValue) || f.step == 0;
    if (goesOn) {
        s.Vars().SetNumeric(f.name, static_cast<std::int32_t>(static_cast<std::uint32_t>(next)));
        // The run continues after the for line, so the for line does not run again and the frame
        // stays.
        x.ContinueAfter(f.forLine);
    } else {
        s.forStack.pop_back();
    }
}

// ---------------------------------------------------------------- repeat

void Repeat(Exec& x) {
    TScanThread& s = x.script;
    // A frame for this line still on the stack reports 466, as for does with 459.
    for (const RepeatFrame& f : s.repeatStack) {
        if (f.repeatLine == x.index) {
            x.Error(Text(466));
            return;
        }
    }
    // The count is read as an expression; its error is reported with this line's index.
    const EvalResult r = Evaluate(x.Param(-1));
    if (!r.Ok()) {
        x.Error(EvalErrorReport(x.index, r));
        return;
    }
    RepeatFrame frame;
    frame.repeatLine = x.index;
    frame.remaining = StrToInt(r.text);
    s.repeatStack.push_back(frame);
    const int end = x.text->Find(Search::EndOfRepeat, x.index);
    if (end < 0) {
        x.Error(Text(467));
        return;
    }
    s.repeatStack.back().endLine = end;
}

void EndRepeat(Exec& x) {
    TScanThread& s = x.script;
    // The frame is found by its end line, not by its place on the stack.
    auto it = std::find_if(s.repeatStack.begin(), s.repeatStack.end(),
                           [&](const RepeatFrame& f) { return f.endLine == x.index; });
    if (it == s.repeatStack.end()) {
        x.Error(Text(468));
        return;
    }
    // The count is decremented after each pass. With repeat 3 it goes 2 and 1, each continuing
    // after the repeat line, then 0, which ends the loop: three passes. A count of 0 or less still
    // runs the body once.
    if (--it->remaining < 1) {
        s.repeatStack.pop_back();
    } else {
        x.ContinueAfter(it->repeatLine);
    }
}

// ---------------------------------------------------------------- break, continue

// Drops frames from a loop stack; false when there are not that many.
template <typename Frame>
bool Drop(std::vector<Frame>& stack, int count) {
    // A count of zero or less drops nothing; a count greater than the stack size drops nothing and
    // fails.
    if (count <= 0) return true;
    if (count > static_cast<int>(stack.size())) return false;
    stack.resize(stack.size() - static_cast<std::size_t>(count));
    return true;
}

void Break(Exec& x) {
    // Levels default to 1 when the parameter is no integer.
    const BreakTarget target = FindBreakTarget(*x.text, x.index, ToInt(x.Param(1)).value_or(1));
    if (target.line < 0) {
        x.Error(Text(449));
        return;
    }
    TScanThread& s = x.script;
    // The target's counts are zero or negative, so their negations are the frames the jump leaves;
    // too few frames on a stack report 450.
    if (!Drop(s.repeatStack, -target.repeats) || !Drop(s.forStack, -target.fors)) {
        x.Error(Text(450));
        return;
    }
    x.ContinueAfter(target.line);
}

void Continue(Exec& x) {
    // The jump lands on the loop's end line, so end_while, end_for or end_repeat runs its own next
    // step.
    const int end = x.text->Find(Search::EndOfLoop, x.index);
    if (end < 0) x.Error(Text(449));
    else x.JumpTo(end);
}

// ---------------------------------------------------------------- goto, gosub, return

int FindLabelOrReport(Exec& x) {
    const std::string name = Lower(x.Param(-1));
    const int target = x.text->FindLabel(name);
    if (target < 0) x.Error(LabelMissingMessage(name));
    return target;
}

// Loops entered or left by a jump: repeat and for count up, their ends
// down, over the lines from the label towards the goto line; a backward jump
// counts the other way. A jump out of a loop drops its frame, a jump over a
// whole loop changes nothing.
template <typename Frame>
void Correct(std::vector<Frame>& stack, int delta) {
    // Entering loops adds default frames. Leaving them removes at most the frames that exist.
    if (delta > 0) stack.resize(stack.size() + static_cast<std::size_t>(delta));
    else if (delta < 0) stack.resize(stack.size() - std::min(stack.size(), static_cast<std::size_t>(-delta)));
}

void Goto(Exec& x) {
    const int target = FindLabelOrReport(x);
    if (target < 0) return;
    const int from = x.index;
    const bool forward = target > from;
    // The lines counted lie between the goto and the label, the label included and the goto
    // excluded. A backward jump from inside a repeat to a label before it counts one repeat; the
    // sign -1 drops its frame, and the repeat line pushes a new frame when it runs again.
    const int lo = forward ? from + 1 : target;
    const int hi = forward ? target + 1 : from;
    const int sign = forward ? 1 : -1;
    const int repeats = x.text->Count(static_cast<int>(Stmt::Repeat), lo, hi) - x.text->Count(static_cast<int>(Stmt::EndRepeat), lo, hi);
    const int fors = x.text->Count(static_cast<int>(Stmt::For), lo, hi) - x.text->Count(static_cast<int>(Stmt::EndFor), lo, hi);
    Correct(x.script.repeatStack, sign * repeats);
    Correct(x.script.forStack, sign * fors);
    x.ContinueAfter(target);
}

void Gosub(Exec& x) {
    // The gosub line is the return point; return continues after it.
    x.script.gosubStack.push_back(x.index);
    const int target = FindLabelOrReport(x);
    if (target >= 0) x.ContinueAfter(target);
}

void Return(Exec& x) {
    auto& stack = x.script.gosubStack;
    // A return with no gosub pending does nothing, and the run goes on with the next line.
    if (stack.empty()) return;
    const int back = stack.back();
    stack.pop_back();
    x.ContinueAfter(back);
}

// ---------------------------------------------------------------- end, waits, eval

void EndScript(Exec& x) { x.script.RequestStop(); }

void Wait(Exec& x) {
    TScanThread& s = x.script;
    // While stepping is shown the wait is skipped.
    if (s.SteppingShown()) return;
    s.WaitDelay(WaitDelayText(x.Param(-1)));
}

void WaitForTarget(Exec& x) {
    TScanThread& s = x.script;
    std::string t = x.Param(-1);
    // With no time given, the default is 10000 ms. Units are single letters only, h, m or s, so
    // "2s" is 2000. An unknown last letter such as in "2x" keeps the default.
    std::int64_t timeout = 10000;
    if (const auto ms = ToInt(t)) {
        timeout = *ms;
    } else if (!t.empty()) {
        const char unit = ToLower(t.back());
        const std::int64_t scale = unit == 'h' ? 3600000 : unit == 'm' ? 60000 : unit == 's' ? 1000 : 0;
        t.pop_back();
        const auto n = scale ? ToInt(t) : std::nullopt;
        if (n) timeout = *n * scale;
    }
    const std::uint32_t address = s.Engine().Profiles().Address(client::Row::Target, s.ClientVersion.load());
    // The stop request ends the wait too, so a long time-out never holds a
    // script the user has stopped.
    const auto ms = static_cast<std::uint32_t>(std::clamp<std::int64_t>(timeout, 0, kNoTimeLimit - 1));
    s.Engine().TargetCursorWatch().Wait(s, address, ms);
}

// eval (statement text): the text in the first parentheses, substituted,
// becomes the line and runs.
void EvalStatement(Exec& x) {
    const std::size_t open = x.line.find('(');
    if (open == std::string::npos) {
        // Without '(' the statement runs an empty line.
        x.Redispatch("");
        return;
    }
    int depth = 0;
    std::size_t close = x.line.size();
    // The group runs to the ')' that closes it, nested pairs counted; when it is left unclosed, it
    // takes the rest of the line.
    for (std::size_t i = open; i < x.line.size(); ++i) {
        if (x.line[i] == '(') ++depth;
        else if (x.line[i] == ')' && --depth == 0) {
            close = i;
            break;
        }
    }
    std::string inner = x.line.substr(open + 1, close - open - 1);
    const std::size_t a = inner.find_first_not_of(" \t");
    const std::size_t b = inner.find_last_not_of(" \t");
    // Blanks and tabs are trimmed before substitution; a group of blanks alone becomes an empty
    // line.
    inner = a == std::string::npos ? std::string() : inner.substr(a, b - a + 1);
    x.Redispatch(x.substitution.Calc(inner));
}

}  // namespace

void RegisterFlowStatements(StatementRegistry& r) {
    r.Register(Stmt::If, If);
    r.Register(Stmt::IfNot, IfNot);
    r.Register(Stmt::Else, Else);
    r.Register(Stmt::EndIf, Nothing);
    r.Register(Stmt::While, While);
    r.Register(Stmt::WhileNot, WhileNot);
    r.Register(Stmt::EndWhile, EndWhile);
    r.Register(Stmt::For, For);
    r.Register(Stmt::EndFor, EndFor);
    r.Register(Stmt::Repeat, Repeat);
    r.Register(Stmt::EndRepeat, EndRepeat);
    r.Register(Stmt::Break, Break);
    r.Register(Stmt::Continue, Continue);
    r.Register(Stmt::Goto, Goto);
    r.Register(Stmt::Gosub, Gosub);
    r.Register(Stmt::Return, Return);
    r.Register(Stmt::EndScript, EndScript);
    r.Register(Stmt::Wait, Wait);
    r.Register(Stmt::Waitfortarget, WaitForTarget);
    r.Register(Stmt::Eval, EvalStatement);
    r.Register(Stmt::Label, Nothing);
}

}  // namespace dravnik::core
