// Fast forms of the lines loops spend their time on: a condition comparing
// integers and numeric variables (while #i < 100), and the assignment of a
// sum or product of them (set #i #i + 1). A line that has exactly such a
// form is read once, when the lines are set, and runs without substitution
// or text; any line that needs more (reserved words, strings, arrays,
// groups, slot suffixes) takes the full way. Where the full way would
// report an error or compare texts (a variable that does not exist, a
// division by zero), the fast form declines and the full way runs, so the
// results and messages are the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravnik::core {

class VariableStore;

struct FastOperand {
    bool variable = false;
    std::string name;       // normalised variable name
    std::int32_t value = 0; // a literal
};

struct FastCondition {
    enum class Op { Less, Greater, LessEqual, GreaterEqual, Equal, NotEqual };
    FastOperand a;
    FastOperand b;
    Op op = Op::Equal;
};

struct FastAssign {
    std::string target;                 // normalised numeric variable
    std::vector<FastOperand> operands;  // operand, then one per operator
    std::vector<char> operators;        // + - * /
};

struct FastLine {
    std::optional<FastCondition> condition;  // if, if_not, while, while_not
    std::optional<FastAssign> assign;        // set #name ...
};

// The fast form of a prepared line with its statement, if it has one.
std::optional<FastLine> AnalyseFastLine(std::string_view text, int statement);

// The condition's value, or nothing when the full way must decide.
std::optional<bool> TryFastCondition(const FastCondition& c, const VariableStore& vars);
// Assigns and returns true, or returns false when the full way must run.
bool TryFastAssign(const FastAssign& a, VariableStore& vars);

}  // namespace dravnik::core
