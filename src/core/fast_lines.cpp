#include "core/fast_lines.h"

#include <algorithm>
#include <charconv>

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

// No run of name characters in the line is a reserved word (plugin names
// carry a full stop, which the callers rule out).
bool NoReservedName(std::string_view text) {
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

// Only word characters and blanks, no quotes, sigils of strings and arrays,
// parentheses, slot suffixes or separators that split expressions, and no
// name that could be a reserved word.
bool PlainLine(std::string_view text) {
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        if (!IsWordChar(c) || c == '$' || c == '%' || c == '(' || c == ')' || c == '.') return false;
    }
    return NoReservedName(text);
}

FastComparison::Op OperatorOf(std::string_view op) {
    using Op = FastComparison::Op;
    if (op == "<") return Op::Less;
    if (op == ">") return Op::Greater;
    if (op == "<=") return Op::LessEqual;
    if (op == ">=") return Op::GreaterEqual;
    if (op == "=" || op == "==") return Op::Equal;
    return Op::NotEqual;
}

// A whole word of a comparison: #name, $name, or a plain literal of
// letters and digits (a leading minus allowed), read as the full way reads
// it: lower-case, a leading zero making it hexadecimal.
std::optional<FastTerm> ConditionTerm(std::string_view w) {
    FastTerm t;
    if (w.size() > 1 && (w[0] == '#' || w[0] == '$')) {
        for (char c : w.substr(1))
            if (EndsName(c)) return std::nullopt;
        t.kind = w[0] == '#' ? FastTerm::Kind::Numeric : FastTerm::Kind::String;
        t.name = VariableStore::NormalName(w.substr(1));
        return t;
    }
    for (std::size_t i = 0; i < w.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(w[i]);
        const bool letter = IsDigit(w[i]) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
                            (c >= 0x80 && IsWordChar(w[i]));
        if (!letter && !(i == 0 && w[i] == '-' && w.size() > 1)) return std::nullopt;
    }
    std::string text = Lower(w);
    const bool leadingZero = text.size() >= 2 && text[0] == '0' && text[1] != 'x' && text[1] != 'X';
    if (leadingZero) text.insert(0, "0x");
    if (const auto v = ToInt(text)) {
        t.number = *v;
        // Against a text the number compares as the word it is written as.
        t.text = std::move(text);
    } else {
        // A word that begins like a number but is none ("0x", "04g", "-a")
        // is left to the full way's reading.
        if (leadingZero || IsDigit(w[0]) || w[0] == '-') return std::nullopt;
        t.kind = FastTerm::Kind::Text;
        t.text = std::move(text);
    }
    return t;
}

char JoinOf(std::string_view w) {
    const std::string lower = Lower(w);
    if (lower == "and") return 'a';
    if (lower == "or") return 'o';
    if (lower == "xor") return 'x';
    return 0;
}

// a op b, then (and|or|xor) a op b as often as written, nothing else.
std::optional<FastCondition> AnalyseCondition(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && (!IsWordChar(c) || c == '%' || c == '(' || c == ')' || c == '.'))
            return std::nullopt;
    if (!NoReservedName(text)) return std::nullopt;
    FastCondition condition;
    for (int n = 1;; n += 4) {
        const std::string_view op = WordView(text, n + 1);
        if (op.empty() || (op[0] != '!' && op[0] != '<' && op[0] != '=' && op[0] != '>')) return std::nullopt;
        // Both sides written: with one missing the full way reads the line
        // otherwise.
        const std::string_view left = WordView(text, n);
        const std::string_view right = WordView(text, n + 2);
        if (left.empty() || right.empty()) return std::nullopt;
        const auto a = ConditionTerm(left);
        const auto b = ConditionTerm(right);
        if (!a || !b) return std::nullopt;
        condition.comparisons.push_back({*a, *b, OperatorOf(op)});
        const std::string_view join = WordView(text, n + 3);
        if (join.empty()) break;
        const char j = JoinOf(join);
        if (!j) return std::nullopt;
        condition.joins.push_back(j);
    }
    return condition;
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
    if (!condition && s != Stmt::Set) return std::nullopt;
    FastLine line;
    if (condition) line.condition = AnalyseCondition(text);
    else if (PlainLine(text)) line.assign = AnalyseAssign(text);
    if (!line.condition && !line.assign) return std::nullopt;
    return line;
}

namespace {

// A term's value as Compare of the full way sees it: a number when its text
// reads as one, else its text in lower case.
struct TermValue {
    std::optional<std::int32_t> number;
    std::string_view text;
};

// Buffers of the thread's comparisons: they keep their room, so comparing
// allocates nothing once they have grown.
struct Scratch {
    std::string text[2];
    char digits[2][16];
};

bool ReadTerm(const FastTerm& t, const VariableStore& vars, std::string& buffer, char (&digits)[16],
              TermValue& out) {
    switch (t.kind) {
        case FastTerm::Kind::Number:
            out.number = t.number;
            out.text = t.text;
            return true;
        case FastTerm::Kind::Text:
            out.number.reset();
            out.text = t.text;
            return true;
        case FastTerm::Kind::Numeric: {
            // A variable that does not exist compares as its name: the full way.
            const auto v = vars.NumericByKey(t.name);
            if (!v) return false;
            out.number = *v;
            const auto r = std::to_chars(digits, digits + sizeof digits, *v);
            out.text = std::string_view(digits, static_cast<std::size_t>(r.ptr - digits));
            return true;
        }
        case FastTerm::Kind::String: {
            // The full way puts the value in quotes and reads it as a word:
            // a value that names a variable or holds a quote is its business.
            const bool plain = vars.ReadStringByKey(t.name, [&](std::string_view value) {
                if (value.find_first_of("#$%\"") != std::string_view::npos) return false;
                buffer.assign(value);
                return true;
            });
            if (!plain) return false;
            if (buffer.size() >= 2 && buffer[0] == '0' && buffer[1] != 'x' && buffer[1] != 'X') buffer.insert(0, "0x");
            out.number = ToInt(buffer);
            LowerInPlace(buffer);
            out.text = buffer;
            return true;
        }
    }
    return false;
}

bool Compare(FastComparison::Op op, const TermValue& a, const TermValue& b) {
    using Op = FastComparison::Op;
    if (a.number && b.number) {
        switch (op) {
            case Op::Less: return *a.number < *b.number;
            case Op::Greater: return *a.number > *b.number;
            case Op::LessEqual: return *a.number <= *b.number;
            case Op::GreaterEqual: return *a.number >= *b.number;
            case Op::Equal: return *a.number == *b.number;
            case Op::NotEqual: return *a.number != *b.number;
        }
    }
    // Texts in byte order; <= and >= ask whether one holds the other.
    const auto less = [](std::string_view x, std::string_view y) {
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
            return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
        });
    };
    switch (op) {
        case Op::Less: return less(a.text, b.text);
        case Op::Greater: return less(b.text, a.text);
        case Op::LessEqual: return a.text.find(b.text) != std::string_view::npos;
        case Op::GreaterEqual: return b.text.find(a.text) != std::string_view::npos;
        case Op::Equal: return a.text == b.text;
        case Op::NotEqual: return a.text != b.text;
    }
    return false;
}

}  // namespace

std::optional<bool> TryFastCondition(const FastCondition& c, const VariableStore& vars) {
    thread_local Scratch scratch;
    bool result = false;
    for (std::size_t k = 0; k < c.comparisons.size(); ++k) {
        const FastComparison& f = c.comparisons[k];
        TermValue a;
        TermValue b;
        if (!ReadTerm(f.a, vars, scratch.text[0], scratch.digits[0], a) ||
            !ReadTerm(f.b, vars, scratch.text[1], scratch.digits[1], b))
            return std::nullopt;
        const bool value = Compare(f.op, a, b);
        if (k == 0) result = value;
        else if (c.joins[k - 1] == 'a') result = result && value;
        else if (c.joins[k - 1] == 'o') result = result || value;
        else result = result != value;
    }
    return result;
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
