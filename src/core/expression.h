// The arithmetic expression evaluator: 32-bit integers with + - * / and
// parentheses, several expressions separated by separators, errors reported
// with a code, a Russian message and a position.
#pragma once

#include <string>
#include <string_view>

namespace dravnik::core {

struct EvalResult {
    std::string text;   // the results of all expressions, joined by single blanks
    int code = 0;       // 0 success; -1 to -6 the errors below
    int position = 0;   // where the error lies (see Evaluate)
    bool Ok() const { return code == 0; }
};

// Error codes.
constexpr int kEvalDivisionByZero = -1;
constexpr int kEvalBadSymbol = -2;
constexpr int kEvalNoOpening = -3;
constexpr int kEvalNoClosing = -4;
constexpr int kEvalMissingValue = -5;
constexpr int kEvalMissingOperator = -6;

// Evaluates text whose values have already been substituted. On an error the
// position is the 1-based character position in the normalised text (spaces
// removed), the position inside the operand for an operand that is not a
// number, or -1 for a division by zero.
EvalResult Evaluate(std::string_view text);

// The message of an error code, UTF-8 ("Деление на нуль" and so on).
std::string_view EvalMessage(int code);

// "(" line "): " message " (pos:" position ") ": how statements report an
// evaluation error (UTF-8, a message for the host).
std::string EvalErrorReport(int line, const EvalResult& result);

}  // namespace dravnik::core
