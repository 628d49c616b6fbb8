// Conditions of if, if_not, while and while_not: a chain of clauses joined
// by and, or, xor (&& and ||) evaluated strictly from left to right,
// parenthesised groups first. A clause compares two values (as integers when
// both are, else as lower-case texts with the contains forms <= and >=),
// tests the colour of a point, or is a single value 1 or 0.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dravnik::core {

class Substitution;

// The condition of a whole statement line (its statement word is word 0).
// A syntax error shows its message box, sets the script's stop flag and
// gives false; a value that should be an integer and is not raises
// ScriptError for the run loop.
bool Condition(Substitution& substitution, std::string_view line);

// The group a condition evaluates next: the first ")" outside quoted
// stretches and the nearest "(" before it, also outside them (`open` is
// npos when there is none: message 465). Nothing when no ")" is left.
struct ConditionGroup {
    std::size_t open;
    std::size_t close;
};
std::optional<ConditionGroup> NextConditionGroup(const std::string& text);

// The parentheses and quotes of a condition line whose text no value of
// the run changes before its groups are taken (it names no reserved word or
// function), grouped as Condition groups them.
struct ConditionShape {
    bool closeWithoutOpen = false;  // a ")" without "(": the error box 465, the script stops
    bool openWithoutClose = false;  // a "(" left over: it stays in its word, compared as text
    bool oddQuotes = false;         // a double quote without a partner: the rest reads as quoted
};
ConditionShape ShapeOfCondition(std::string_view line);

}  // namespace dravnik::core
