// Fast forms of the lines loops spend their time on: a condition comparing
// numbers, plain words and variables, joined by and, or and xor
// (while #i < 100, if $name = bob and #hp > 20), and the assignment of a
// sum or product of integers and numeric variables (set #i #i + 1). A line
// that has exactly such a form is read once, when the lines are set, and
// runs without substitution or building text; any line that needs more
// (reserved words, arrays, groups, quotes, slot suffixes) takes the full
// way. Where the full way would report an error or read a value further (a
// variable that does not exist, a division by zero, a string value naming
// another variable), the fast form declines and the full way runs, so the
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

// A word of a condition's comparison, as the full way reads it.
struct FastTerm {
    enum class Kind { Number, Text, Numeric, String };
    Kind kind = Kind::Number;
    std::string name;         // normalised variable name
    std::int32_t number = 0;  // a literal number
    std::string text;         // the literal as written, lower-case (a number's too)
};

struct FastComparison {
    enum class Op { Less, Greater, LessEqual, GreaterEqual, Equal, NotEqual };
    FastTerm a;
    FastTerm b;
    Op op = Op::Equal;
};

// Comparisons joined by and, or and xor, taken from the left without
// precedence, as the full way takes them.
struct FastCondition {
    std::vector<FastComparison> comparisons;
    std::vector<char> joins;  // 'a', 'o' or 'x' between neighbours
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

// The condition's value, or nothing when the full way must decide. It
// allocates nothing once the buffers of its thread have grown to the
// values it compares.
std::optional<bool> TryFastCondition(const FastCondition& c, const VariableStore& vars);
// Assigns and returns true, or returns false when the full way must run.
bool TryFastAssign(const FastAssign& a, VariableStore& vars);

}  // namespace dravnik::core
