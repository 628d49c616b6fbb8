// Conditions of if, if_not, while and while_not: a chain of clauses joined
// by and, or, xor (&& and ||) evaluated strictly from left to right,
// parenthesised groups first. A clause compares two values (as integers when
// both are, else as lower-case texts with the contains forms <= and >=),
// tests the colour of a point, or is a single value 1 or 0.
#pragma once

#include <string_view>

namespace dravnik::core {

class Substitution;

// The condition of a whole statement line (its statement word is word 0).
// A syntax error shows its message box, sets the script's stop flag and
// gives false; a value that should be an integer and is not raises
// ScriptError for the run loop.
bool Condition(Substitution& substitution, std::string_view line);

}  // namespace dravnik::core
