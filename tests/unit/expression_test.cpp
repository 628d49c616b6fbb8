#include "core/expression.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dravnik::core {
namespace {

struct ValueCase {
    const char* text;
    const char* result;
};

constexpr ValueCase kValues[] = {
    {"2+3*4", "14"},
    {"(2+3)*4", "20"},
    {"2-3-4", "-5"},
    {"8/3", "2"},
    {"7/2", "3"},
    {"-7/2", "-3"},
    {"2*(3+4)*5", "70"},
    {"((((1))))", "1"},
    // Signs fold before anything else.
    {"5 + - 3", "2"},
    {"5 - - 3", "8"},
    {"-5*2", "-10"},
    {"(-5)*2", "-10"},
    {"-(2+3)", "-5"},
    {"-(2+3)*4", "-20"},
    {"(-(2+3))", "-5"},
    // Hexadecimal literals, every one of them, in either case.
    {"1fh+1", "32"},
    {"$1f+1", "32"},
    {"0x1f+1", "32"},
    {"1fh+1fh", "62"},
    {"$10+$10", "32"},
    {"1FH+$1F", "62"},
    {"ffh", "255"},
    {"$1ff", "511"},
    {"0xFFFFFFFF+0", "-1"},
    {"ffffffffffffffffh", "18446744073709551615"},
    // Without an operator the text stands as it is.
    {"500", "500"},
    {"0x1f", "0x1f"},
    {"ff", "ff"},
    {"007", "007"},
    // Separators: between operands they split, elsewhere they vanish.
    {"1+2,3*4", "3 12"},
    {"1+2 3", "24"},
    {"(1),(2)", "1 2"},
    {"1[2]3", "1 2 3"},
    {"1\t2", "1 2"},
    {"1,,2", "1 2"},
    {",1,", "1"},
    {"1+,2", "3"},
    {"", ""},
    {",;", ""},
    // 32-bit wrap-around.
    {"2147483647+1", "-2147483648"},
    {"-2147483648-1", "2147483647"},
    {"65536*65536", "0"},
    {"-2147483648+0", "-2147483648"},
    {"-2147483648/(-1)", "-2147483648"},
    {"-2147483648/0xffffffff", "-2147483648"},
};

TEST(Expression, Values) {
    for (const ValueCase& c : kValues) {
        SCOPED_TRACE(c.text);
        const EvalResult r = Evaluate(c.text);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.text, c.result);
    }
}

struct ErrorCase {
    const char* text;
    int code;
    int position;
};

constexpr ErrorCase kErrors[] = {
    {"10/0", kEvalDivisionByZero, -1},
    {"1/(1-1)", kEvalDivisionByZero, -1},
    {"1/0,ff+1", kEvalDivisionByZero, -1},
    // Characters that have no place in an expression.
    {"hello", kEvalBadSymbol, 1},
    {"#a+1", kEvalBadSymbol, 1},
    {"1.5+1", kEvalBadSymbol, 2},
    {"2=2", kEvalBadSymbol, 2},
    {"\xE0+1", kEvalBadSymbol, 1},  // a Cyrillic letter
    {"$ff", kEvalBadSymbol, 1},
    {"1fhh", kEvalBadSymbol, 3},
    {"10000000000000000h", kEvalBadSymbol, 18},
    // Operands that are not numbers: the position is inside the operand.
    {"ff+1", kEvalBadSymbol, 1},
    {"1+1x2", kEvalBadSymbol, 2},
    {"0x+1", kEvalBadSymbol, 3},
    {"2147483648+0", kEvalBadSymbol, 10},
    {"-2147483649+0", kEvalBadSymbol, 11},
    {"0x100000000+0", kEvalBadSymbol, 11},
    {"ffffffffffffffffh+0", kEvalBadSymbol, 11},
    // Parentheses.
    {"1+2)", kEvalNoOpening, 4},
    {")(", kEvalNoOpening, 1},
    {"(1+2", kEvalNoClosing, 1},
    {"(1+(2", kEvalNoClosing, 1},
    {"(1)+(2", kEvalNoClosing, 5},
    // Missing values.
    {"5*-3", kEvalMissingValue, 3},
    {"-2147483648/-1", kEvalMissingValue, 13},
    {"---3", kEvalMissingValue, 2},
    {"()", kEvalMissingValue, 2},
    {"(+1)", kEvalMissingValue, 2},
    {"(1+)", kEvalMissingValue, 4},
    {"1+", kEvalMissingValue, 2},
    {"+1", kEvalMissingValue, 1},
    // Missing operators.
    {"2(3)", kEvalMissingOperator, 2},
    {"(3)2", kEvalMissingOperator, 4},
    {"(1)(2)", kEvalMissingOperator, 4},
    {"2()", kEvalMissingOperator, 2},
    // Positions count from the start of the expression they are in.
    {"1,2+g", kEvalBadSymbol, 3},
    {"1+2,3*/4", kEvalMissingValue, 3},
};

TEST(Expression, Errors) {
    for (const ErrorCase& c : kErrors) {
        SCOPED_TRACE(c.text);
        const EvalResult r = Evaluate(c.text);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.position, c.position);
        EXPECT_EQ(r.text, "");
    }
}

TEST(Expression, FullOperatorStackDropsThePush) {
    // Fifteen open parentheses and the plus fill the sixteen entries.
    EXPECT_EQ(Evaluate(std::string(15, '(') + "1+2" + std::string(15, ')')).text, "3");
    // One more and the plus is dropped: the last operand is the result.
    EXPECT_EQ(Evaluate(std::string(16, '(') + "1+2" + std::string(16, ')')).text, "2");
    const EvalResult deep = Evaluate(std::string(5000, '(') + "1" + std::string(5000, ')'));
    EXPECT_EQ(deep.code, 0);
    EXPECT_EQ(deep.text, "1");
}

TEST(Expression, MessagesPerCode) {
    EXPECT_EQ(EvalMessage(kEvalDivisionByZero), "Деление на нуль");
    std::set<std::string_view> seen;
    for (int code = kEvalDivisionByZero; code >= kEvalMissingOperator; --code) {
        EXPECT_FALSE(EvalMessage(code).empty()) << code;
        seen.insert(EvalMessage(code));
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(EvalMessage(0), "");
    EXPECT_EQ(EvalMessage(-7), "");
}

TEST(Expression, ErrorReport) {
    EXPECT_EQ(EvalErrorReport(12, Evaluate("10/0")), "(12): Деление на нуль (pos:-1) ");
    EXPECT_EQ(EvalErrorReport(3, Evaluate("(1+2")), "(3): Нет закрывающей скобки (pos:1) ");
}

}  // namespace
}  // namespace dravnik::core
