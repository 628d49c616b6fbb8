#include "core/flow_rules.h"

#include <algorithm>

#include "core/codepage.h"
#include "core/expression.h"
#include "core/keywords.h"
#include "core/lexer.h"
#include "core/script_text.h"
#include "core/text.h"
#include "core/texts.h"
#include "core/values.h"

namespace dravnik::core {

namespace {

int S(Stmt s) { return static_cast<int>(s); }

// Whether a parameter word takes the group that follows it after a blank: a
// value function its parenthesised arguments (size (%a)), an array or a
// bracket value its index (%a [2], skills [Magery]).
bool TakesGroup(const ValueRegistry& values, std::string_view word, char open) {
    if (open == '[' && word.size() > 1 && word[0] == '%') return true;
    const std::string lower = Lower(word);
    const ValueEntry* entry = values.Find(LookupReservedLower(lower));
    if (!entry) return open == '(' && values.FindFunction(lower) >= 0;
    return open == '(' ? entry->form == ValueForm::Function || entry->form == ValueForm::Call
                       : entry->form == ValueForm::Bracket;
}

// The unit of a delay is named by its last letter, which goes with its unit
// word: "2sec" and "2s" are both seconds.
struct DelayUnit {
    char letter;
    std::int64_t ms;
    std::size_t cut;  // letters removed before the rest is read as a number
};

constexpr DelayUnit kDelayUnits[] = {
    {'c', 1000, 3},    {'s', 1000, 1},    // sec, s
    {'n', 60000, 3},   {'m', 60000, 1},   // min, m
    {'r', 3600000, 4}, {'h', 3600000, 1}, // hour, h
};

}  // namespace

// ---------------------------------------------------------------- messages

std::string MessageAsShown(std::string_view text) {
    // At most 255 characters, never a letter cut in two.
    std::string message(Utf8Head(text, 255));
    for (std::size_t p; (p = message.find("/n")) != std::string::npos;) message.replace(p, 2, "\r\n");
    return message;
}

std::string NumberedMessage(int index, int text) { return "(" + std::to_string(index) + Text(text); }

std::string LabelMissingMessage(std::string_view name) { return Text(454) + Cp1251ToUtf8(name) + Text(455); }

std::string UnknownCommandMessage(std::string_view word) { return Text(478) + Cp1251ToUtf8(word); }

std::string CrashMessage(int index, std::string_view error, std::string_view line) {
    return "(" + std::to_string(index) + Text(479) + std::string(error) + "\r\n" + Cp1251ToUtf8(line);
}

bool IsLabelWord(std::string_view word) { return !word.empty() && word[0] == ':'; }

// ---------------------------------------------------------------- break

BreakTarget FindBreakTarget(const ScriptText& text, int from, int levels) {
    BreakTarget t;
    int n = levels - 1;
    int& r = t.repeats;
    int& f = t.fors;
    for (int i = from + 1; i < text.Size(); ++i) {
        const TextLine& line = text.Line(i);
        // No statement of this name exists; the search stops at it all the same.
        if (line.command == "end_switch" && n == 0 && r == 0 && f == 0) {
            t.line = i;
            return t;
        }
        switch (static_cast<Stmt>(line.statement)) {
            case Stmt::While: case Stmt::WhileNot: ++n; break;
            case Stmt::Repeat: ++n; ++r; break;
            case Stmt::For: ++n; ++f; break;
            case Stmt::EndWhile: --n; break;
            case Stmt::EndRepeat: --n; --r; break;
            case Stmt::EndFor: --n; --f; break;
            default: break;
        }
        if (n < 0) {
            t.line = i;
            return t;
        }
    }
    return t;
}

// ---------------------------------------------------------------- procedures

int FindProcedureLine(const ScriptText& text, std::string_view lowerName) {
    return text.FindProcedure(std::string(lowerName));
}

ProcedureFound ProcedureBodyAt(const ScriptText& text, int procLine, std::vector<std::string>* body) {
    if (body) body->clear();
    for (int k = procLine + 1; k < text.Size(); ++k) {
        const TextLine& b = text.Line(k);
        if (b.statement == S(Stmt::Proc)) return ProcedureFound::TwoProcs;
        if (body) body->push_back(b.raw);
        if (b.statement == S(Stmt::EndProc)) return ProcedureFound::Found;
    }
    return ProcedureFound::NoEnd;
}

std::string ProcedureProblem(ProcedureFound found, std::string_view name, bool inProceduresFile) {
    const std::string n = Cp1251ToUtf8(name);
    switch (found) {
        case ProcedureFound::Found: break;
        case ProcedureFound::Missing: return Text(489) + " '" + n + Text(455);
        case ProcedureFound::TwoProcs: return Text(444) + n + Text(inProceduresFile ? 446 : 445);
        case ProcedureFound::NoEnd: return Text(444) + n + Text(447);
    }
    return {};
}

// ---------------------------------------------------------------- for

// The word splitter cuts "size (%a)" in two; here a value function or an
// array keeps the group written after it.
std::vector<std::string> ForParameters(const ValueRegistry& values, std::string_view line) {
    std::vector<std::string> parameters;
    std::size_t taken = 0;  // the end of the last parameter in the line
    for (int n = 2;; ++n) {
        int position = 0;
        const std::string_view word = WordView(line, n, &position);
        if (word.empty()) break;
        const std::size_t begin = static_cast<std::size_t>(position - 1);
        if (begin < taken) continue;  // inside the group of the parameter before
        taken = begin + word.size();
        const std::size_t open = line.find_first_not_of(" \t", taken);
        if (open != std::string_view::npos && (line[open] == '(' || line[open] == '[') &&
            TakesGroup(values, word, line[open])) {
            // To the bracket that closes it, nested pairs counted; an
            // unclosed group takes the rest of the line.
            const char close = line[open] == '(' ? ')' : ']';
            int depth = 0;
            std::size_t end = open;
            for (; end < line.size(); ++end) {
                if (line[end] == line[open]) ++depth;
                else if (line[end] == close && --depth == 0) break;
            }
            taken = std::min(end + 1, line.size());
        }
        parameters.emplace_back(line.substr(begin, taken - begin));
    }
    return parameters;
}

// ---------------------------------------------------------------- wait

std::optional<std::int64_t> DelayMilliseconds(std::string_view delay) {
    if (delay.empty() || delay == "0") return 0;
    if (const auto n = ToInt(delay)) return *n;
    const char last = ToLower(delay.back());
    const DelayUnit* unit = nullptr;
    for (const DelayUnit& u : kDelayUnits)
        if (u.letter == last) unit = &u;
    if (!unit || delay.size() < unit->cut) return std::nullopt;
    const auto rest = ToInt(delay.substr(0, delay.size() - unit->cut));
    if (!rest) return std::nullopt;
    return *rest * unit->ms;
}

std::string WaitDelayText(std::string substituted) {
    if (ToInt(substituted)) return substituted;
    const EvalResult r = Evaluate(substituted);
    return r.Ok() ? r.text : substituted;
}

}  // namespace dravnik::core
