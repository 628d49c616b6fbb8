#include "core/expression.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text.h"

namespace dravnik::core {

namespace {

// Indexed by -code; UTF-8, as every message the host shows.
constexpr std::string_view kMessages[] = {
    "",
    "Деление на нуль",
    "Символ не распознан",
    "Нет открывающей скобки",
    "Нет закрывающей скобки",
    "Пропущено значение",
    "Пропущено действие",
};
static_assert(std::size(kMessages) == 1 - kEvalMissingOperator, "one message per error code");

// Priorities of the operator stack, higher binds tighter. '=' stands for the
// end of the expression: like ')' it pops everything down to a '('.
struct Operator {
    char symbol;
    int priority;
};
constexpr Operator kOperators[] = {
    {'(', 0}, {'=', 1}, {')', 1}, {'+', 2}, {'-', 2}, {'*', 3}, {'/', 3},
};

int Priority(char symbol) {
    for (const Operator& op : kOperators)
        if (op.symbol == symbol) return op.priority;
    return 0;
}

// The operator stack is 16 entries deep and an operator pushed onto a full
// stack is dropped: deep nesting gives an odd result, never an overflow.
// Old scripts may lean on that, so it stays.
constexpr std::size_t kOperatorStackDepth = 16;

struct Failure {
    int code = 0;
    int position = 0;
};

constexpr bool In(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }
constexpr bool IsOperator(char c) { return In(c, "+-*/"); }
constexpr bool IsOperandChar(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || c == 'x'; }
constexpr bool IsAllowed(char c) { return IsOperandChar(c) || In(c, "+-*/()"); }

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (s.substr(i, from.size()) == from) {
            out += to;
            i += from.size();
        } else {
            out += s[i++];
        }
    }
    return out;
}

// Spaces go first, so "5 - - 3" becomes a sum; the two replacements run one
// after the other, not to a fixed point ("---3" is "+-3").
std::string Normalise(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ') s += c;
    s = ReplaceAll(ReplaceAll(s, "+-", "-"), "--", "+");
    LowerInPlace(s);
    return s;
}

// The value of hexadecimal digits, if it fits in 64 bits.
std::optional<std::uint64_t> HexValue(std::string_view digits) {
    std::uint64_t value = 0;
    for (char c : digits) {
        if (value >> 60 != 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(IsDigit(c) ? c - '0' : c - 'a' + 10);
    }
    return value;
}

std::size_t HexRunEnd(std::string_view s, std::size_t i) {
    while (i < s.size() && IsHexDigit(s[i])) ++i;
    return i;
}

// "1fh" and "$1f" become decimal text. The h form first, then the $ form;
// each pass goes on after what it replaced. A literal too big for 64 bits
// stays and later fails as an unknown symbol.
void ConvertHexLiterals(std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t end = HexRunEnd(s, i);
        if (end == i) {
            out += s[i++];
            continue;
        }
        const std::string_view run = std::string_view(s).substr(i, end - i);
        const std::optional<std::uint64_t> value = end < s.size() && s[end] == 'h' ? HexValue(run) : std::nullopt;
        if (value) {
            out += std::to_string(*value);
            i = end + 1;
        } else {
            out += run;
            i = end;
        }
    }
    s.clear();
    for (std::size_t i = 0; i < out.size();) {
        if (out[i] == '$' && i + 1 < out.size() && IsDigit(out[i + 1])) {
            const std::size_t end = HexRunEnd(out, i + 1);
            if (const std::optional<std::uint64_t> value = HexValue(std::string_view(out).substr(i + 1, end - i - 1))) {
                s += std::to_string(*value);
                i = end;
                continue;
            }
        }
        s += out[i++];
    }
}

// Copies the next expression from `at` into `expression`. A run of
// separators between two operands (or parentheses) ends it; any other run
// is dropped, so "1+,2" reads as "1+2".
bool NextExpression(std::string_view s, std::size_t& at, std::string& expression) {
    expression.clear();
    while (at < s.size()) {
        if (IsWordChar(s[at])) {
            expression += s[at++];
            continue;
        }
        std::size_t end = at;
        while (end < s.size() && !IsWordChar(s[end])) ++end;
        at = end;
        if (!expression.empty() && end < s.size() && !IsOperator(expression.back()) && !IsOperator(s[end]))
            break;
    }
    return !expression.empty();
}

// Each character is checked against its neighbours. Where two errors meet
// at one character the earlier position wins, and a ')' without its '('
// comes before anything about its neighbours.
Failure Check(std::string_view e) {
    int depth = 0;
    int outermost = 0;  // the first '(' still open
    for (std::size_t i = 0; i < e.size(); ++i) {
        const char c = e[i];
        const int position = static_cast<int>(i) + 1;
        const char before = i > 0 ? e[i - 1] : '\0';
        const char after = i + 1 < e.size() ? e[i + 1] : '\0';
        if (!IsAllowed(c)) return {kEvalBadSymbol, position};
        if (IsOperator(c) && IsOperator(after)) return {kEvalMissingValue, position + 1};
        if (c == '(') {
            if (depth++ == 0) outermost = position;
            if (before != '\0' && !In(before, "(+-*/")) return {kEvalMissingOperator, position};
            if (In(after, ")+*/")) return {kEvalMissingValue, position + 1};
        } else if (c == ')') {
            if (depth-- == 0) return {kEvalNoOpening, position};
            if (IsOperator(before)) return {kEvalMissingValue, position};
            if (after != '\0' && !In(after, ")+-*/")) return {kEvalMissingOperator, position + 1};
        }
    }
    if (depth > 0) return {kEvalNoClosing, outermost};
    return {};
}

// An operand as Delphi's Val reads it: on failure the 1-based index of the
// first character that cannot belong to the number (one past the end when
// the digits are missing). 0x takes up to 32 bits, so 0xffffffff is -1.
std::int32_t ParseOperand(std::string_view s, int& bad) {
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) ++i;
    const bool hex = s.substr(i, 2) == "0x";
    if (hex) i += 2;
    bad = 0;
    if (i == s.size()) {
        bad = static_cast<int>(i) + 1;
        return 0;
    }
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        const bool digit = IsDigit(c) || (hex && c >= 'a' && c <= 'f');
        if (digit) value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(IsDigit(c) ? c - '0' : c - 'a' + 10);
        if (!digit || value > limit) {
            bad = static_cast<int>(i) + 1;
            return 0;
        }
    }
    const auto bits = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

// The postfix runs as it is produced: each operand or operator handed over
// here is the next item of the postfix text, in its order.
class Machine {
public:
    explicit Machine(std::size_t size) { values_.reserve(size); }

    bool Operand(std::string_view text) {
        int bad = 0;
        const std::int32_t value = ParseOperand(text, bad);
        if (bad != 0) return Fail(kEvalBadSymbol, bad);
        values_.push_back(value);
        return true;
    }

    bool Apply(char op, int position) {
        if (values_.size() < 2) return Fail(kEvalMissingValue, position);
        const std::int32_t b = values_.back();
        values_.pop_back();
        const std::int32_t a = values_.back();
        const auto ua = static_cast<std::uint32_t>(a);
        const auto ub = static_cast<std::uint32_t>(b);
        std::int32_t result = 0;
        // Wraps around at 32 bits, as scripts have always seen it.
        switch (op) {
            case '+': result = static_cast<std::int32_t>(ua + ub); break;
            case '-': result = static_cast<std::int32_t>(ua - ub); break;
            case '*': result = static_cast<std::int32_t>(ua * ub); break;
            default:  // '/'
                if (b == 0) return Fail(kEvalDivisionByZero, -1);
                // The one quotient that does not fit wraps to itself.
                result = b == -1 ? static_cast<std::int32_t>(0u - ua) : a / b;
                break;
        }
        values_.back() = result;
        return true;
    }

    const std::vector<std::int32_t>& Values() const { return values_; }
    const Failure& Error() const { return failure_; }

private:
    bool Fail(int code, int position) {
        failure_ = {code, position};
        return false;
    }

    std::vector<std::int32_t> values_;
    Failure failure_;
};

struct StackEntry {
    char symbol;
    int position;
};

// Infix to postfix over a checked expression. A minus at the start or after
// '(' signs the operand that follows it (-2147483648 is one operand); before
// a '(' it subtracts from 0, so -(2+3) is 0-(2+3).
Failure Calculate(std::string_view e, std::string& result) {
    Machine machine(e.size());
    std::array<StackEntry, kOperatorStackDepth> stack{};
    std::size_t depth = 0;
    // Pops to the machine every operator at least as strong as `priority`.
    auto reduce = [&](int priority) {
        while (depth > 0 && Priority(stack[depth - 1].symbol) >= priority) {
            --depth;
            if (!machine.Apply(stack[depth].symbol, stack[depth].position)) return false;
        }
        return true;
    };
    auto operandEnd = [&](std::size_t i) {
        while (i < e.size() && IsOperandChar(e[i])) ++i;
        return i;
    };

    for (std::size_t i = 0; i < e.size();) {
        const char c = e[i];
        const int position = static_cast<int>(i) + 1;
        const bool leading = c == '-' && (i == 0 || e[i - 1] == '(');
        if (IsOperandChar(c) || (leading && i + 1 < e.size() && IsOperandChar(e[i + 1]))) {
            const std::size_t end = operandEnd(i + 1);
            if (!machine.Operand(e.substr(i, end - i))) return machine.Error();
            i = end;
            continue;
        }
        ++i;
        if (leading) machine.Operand("0");
        if (c != '(' && !reduce(Priority(c))) return machine.Error();
        if (c == ')') {
            if (depth > 0 && stack[depth - 1].symbol == '(') --depth;
        } else if (depth < kOperatorStackDepth) {
            stack[depth++] = {c, position};
        }
    }
    if (!reduce(Priority('='))) return machine.Error();

    // Checking leaves at least one operand; an empty machine cannot happen.
    if (machine.Values().empty()) return {kEvalMissingValue, static_cast<int>(e.size()) + 1};
    result = std::to_string(machine.Values().back());
    return {};
}

}  // namespace

EvalResult Evaluate(std::string_view text) {
    std::string normal = Normalise(text);
    ConvertHexLiterals(normal);

    EvalResult r;
    std::string expression;
    std::string value;
    for (std::size_t at = 0; NextExpression(normal, at, expression);) {
        Failure failure = Check(expression);
        // Text without operators is a result as it stands, number or not.
        if (failure.code == 0 && expression.find_first_of("+-*/()") == std::string::npos)
            value = expression;
        else if (failure.code == 0)
            failure = Calculate(expression, value);
        if (failure.code != 0) return {{}, failure.code, failure.position};
        if (!r.text.empty()) r.text += ' ';
        r.text += value;
    }
    return r;
}

std::string_view EvalMessage(int code) {
    if (code > 0 || code < kEvalMissingOperator) return {};
    return kMessages[-code];
}

std::string EvalErrorReport(int line, const EvalResult& result) {
    // Appended piece by piece: GCC 12 at -O3 sees a false overlap in a chain of "+".
    std::string report = "(";
    report += std::to_string(line);
    report += "): ";
    report += EvalMessage(result.code);
    report += " (pos:";
    report += std::to_string(result.position);
    report += ") ";
    return report;
}

}  // namespace dravnik::core
