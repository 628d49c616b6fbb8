// set on a reserved word: each word that can be assigned has a handler,
// kept in tables by family (the script's surroundings, the client's memory).
#pragma once

#include <span>
#include <string>

#include "actions/variable_target.h"
#include "core/keywords.h"
#include "core/statements.h"

namespace dravnik::actions {

struct SetCall {
    core::Exec& x;
    const VariableTarget& target;
    // The rest of the line from word 2: evaluated for the words that ask for
    // it, else substituted (or raw where the word says so).
    std::string value;
};

enum class SetValue {
    Substituted,  // the substituted rest of the line, as it is
    Evaluated,    // an arithmetic expression
    // An expression where a number written with a leading "0" (not "0x")
    // is hexadecimal, as client ids are written.
    EvaluatedHex,
};

struct SetTargetEntry {
    core::Reserved word;
    SetValue value;
    void (*handler)(SetCall&);
};

std::span<const SetTargetEntry> ScriptSetTargets();  // set_script_targets.cpp
std::span<const SetTargetEntry> ClientSetTargets();  // set_client_targets.cpp

}  // namespace dravnik::actions
