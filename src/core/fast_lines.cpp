#include "core/fast_lines.h"

#include "core/keywords.h"
#include "core/lexer.h"
#include "core/text.h"
#include "core/variables.h"

namespace dravnik::core {

namespace {

// Characters that end a variable name, as the substitution reads names.
bool EndsName(char c) {
    switch (c) {
        case '(': case ')': case '#': case '$': case '%': case '.':
        case '+': case '-': case '*': case '/': case '=': case '<': case '>': case '!':
            return true;
        default:
            return !IsWordChar(c);
    }
}

// Only word characters and blanks, no quotes, sigils of strings and arrays,
// parentheses, slot suffixes or separators that split expressions, and no
// name that could be a reserved word.
bool PlainLine(std::string_view text) {
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        if (!IsWordChar(c) || c == '$' || c == '%' || c == '(' || c == ')' || c == '.') return false;
    }
    const std::string lower = Lower(text);
    for (std::size_t s = 0; s < lower.size();) {
        if (!IsWordChar(lower[s]) || lower[s] == '(' || lower[s] == ')' || lower[s] == '.') {
            ++s;
            continue;
        }
        std::size_t e = s;
        while (e < lower.size() && IsWordChar(lower[e]) && lower[e] != '(' && lower[e] != ')' && lower[e] != '.') ++e;
        if (LookupReservedLower(std::string_view(lower).substr(s, e - s)) >= 0) return false;
        s = e;
    }
    return true;
}

// A whole word that is a numeric variable (#name) or an integer, read as
// Param reads a word: a leading zero makes it hexadecimal.
std::optional<FastOperand> WordOperand(std::string_view w) {
    FastOperand o;
    if (w.size() > 1 && w[0] == '#') {
        for (char c : w.substr(1))
            if (EndsName(c)) return std::nullopt;
        o.variable = true;
        o.name = VariableStore::NormalName(w.substr(1));
        return o;
    }
    std::string text(w);
    if (text.size() >= 2 && text[0] == '0' && text[1] != 'x' && text[1] != 'X') text.insert(0, "0x");
    const auto v = ToInt(text);
    if (!v) return std::nullopt;
    o.value = *v;
    return o;
}

FastCondition::Op OperatorOf(std::string_view op) {
    if (op == "<") return FastCondition::Op::Less;
    if (op == ">") return FastCondition::Op::Greater;
    if (op == "<=") return FastCondition::Op::LessEqual;
    if (op == ">=") return FastCondition::Op::GreaterEqual;
    if (op == "=" || op == "==") return FastCondition::Op::Equal;
    return FastCondition::Op::NotEqual;
}

std::optional<FastCondition> AnalyseCondition(std::string_view text) {
    const std::string_view op = WordView(text, 2);
    if (op.empty() || !WordView(text, 4).empty()) return std::nullopt;
    if (op[0] != '!' && op[0] != '<' && op[0] != '=' && op[0] != '>') return std::nullopt;
    const auto a = WordOperand(WordView(text, 1));
    const auto b = WordOperand(WordView(text, 3));
    if (!a || !b) return std::nullopt;
    return FastCondition{*a, *b, OperatorOf(op)};
}

// operand (op operand)*, operands #name or decimal digits, blanks between.
std::optional<FastAssign> AnalyseAssign(std::string_view text) {
    const std::string_view target = WordView(text, 1);
    if (target.size() < 2 || target[0] != '#') return std::nullopt;
    for (char c : target.substr(1))
        if (EndsName(c)) return std::nullopt;
    FastAssign a;
    a.target = VariableStore::NormalName(target.substr(1));
    const std::string_view e = WordView(text, -2);
    // The evaluator removes blanks before it reads "+-" and "--" as one
    // sign; a tab stays between them and makes two operators in a row.
    if (e.find('\t') != std::string_view::npos) return std::nullopt;
    std::size_t i = 0;
    auto blanks = [&] {
        while (i < e.size() && e[i] == ' ') ++i;
    };
    for (;;) {
        blanks();
        FastOperand o;
        if (i < e.size() && e[i] == '#') {
            const std::size_t start = ++i;
            while (i < e.size() && !EndsName(e[i])) ++i;
            if (i == start) return std::nullopt;
            o.variable = true;
            o.name = VariableStore::NormalName(e.substr(start, i - start));
        } else {
            const std::size_t start = i;
            while (i < e.size() && IsDigit(e[i])) ++i;
            if (i == start) return std::nullopt;
            const auto v = ToInt(e.substr(start, i - start));
            if (!v) return std::nullopt;
            o.value = *v;
        }
        a.operands.push_back(std::move(o));
        blanks();
        if (i == e.size()) break;
        const char op = e[i];
        if (op != '+' && op != '-' && op != '*' && op != '/') return std::nullopt;
        a.operators.push_back(op);
        ++i;
    }
    return a;
}

std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

}  // namespace

std::optional<FastLine> AnalyseFastLine(std::string_view text, int statement) {
    const Stmt s = static_cast<Stmt>(statement);
    const bool condition = s == Stmt::If || s == Stmt::IfNot || s == Stmt::While || s == Stmt::WhileNot;
    if ((!condition && s != Stmt::Set) || !PlainLine(text)) return std::nullopt;
    FastLine line;
    if (condition) line.condition = AnalyseCondition(text);
    else line.assign = AnalyseAssign(text);
    if (!line.condition && !line.assign) return std::nullopt;
    return line;
}

std::optional<bool> TryFastCondition(const FastCondition& c, const VariableStore& vars) {
    const auto value = [&](const FastOperand& o) {
        return o.variable ? vars.NumericByKey(o.name) : std::optional<std::int32_t>(o.value);
    };
    const auto a = value(c.a);
    const auto b = value(c.b);
    // A variable that does not exist compares as its text: the full way.
    if (!a || !b) return std::nullopt;
    switch (c.op) {
        case FastCondition::Op::Less: return *a < *b;
        case FastCondition::Op::Greater: return *a > *b;
        case FastCondition::Op::LessEqual: return *a <= *b;
        case FastCondition::Op::GreaterEqual: return *a >= *b;
        case FastCondition::Op::Equal: return *a == *b;
        case FastCondition::Op::NotEqual: return *a != *b;
    }
    return std::nullopt;
}

bool TryFastAssign(const FastAssign& a, VariableStore& vars) {
    constexpr std::size_t kMaxTerms = 16;
    if (a.operands.size() > kMaxTerms) return false;
    std::int32_t values[kMaxTerms];
    for (std::size_t k = 0; k < a.operands.size(); ++k) {
        const FastOperand& o = a.operands[k];
        if (!o.variable) {
            values[k] = o.value;
            continue;
        }
        const auto v = vars.NumericByKey(o.name);
        if (!v) return false;
        // A negative value written after * or / is two operators in a row
        // to the evaluator, and the smallest value does not fit after a
        // minus that the text turns into a plus: both are the full way's.
        if (*v < 0 && k > 0 && (a.operators[k - 1] == '*' || a.operators[k - 1] == '/')) return false;
        if (*v == INT32_MIN && k > 0) return false;
        values[k] = *v;
    }
    // Products and quotients first, then sums, each from the left, in 32 bits.
    std::int32_t terms[kMaxTerms];
    char signs[kMaxTerms];
    std::size_t n = 0;
    terms[0] = values[0];
    signs[0] = '+';
    for (std::size_t k = 1; k < a.operands.size(); ++k) {
        const char op = a.operators[k - 1];
        if (op == '*') {
            terms[n] = Wrap(static_cast<std::int64_t>(terms[n]) * values[k]);
        } else if (op == '/') {
            if (values[k] == 0) return false;
            terms[n] = Wrap(static_cast<std::int64_t>(terms[n]) / values[k]);
        } else {
            terms[++n] = values[k];
            signs[n] = op;
        }
    }
    std::int32_t result = terms[0];
    for (std::size_t k = 1; k <= n; ++k)
        result = Wrap(signs[k] == '+' ? static_cast<std::int64_t>(result) + terms[k]
                                      : static_cast<std::int64_t>(result) - terms[k]);
    vars.EnsureNumericByKey(a.target);
    vars.SetNumericByKey(a.target, result);
    return true;
}

}  // namespace dravnik::core
