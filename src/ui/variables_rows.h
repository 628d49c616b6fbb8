// The rows of the variables table (`sgVar`) for the shown script, and the
// edits the user types into its value column. No window here: the table
// itself is VariablesWindow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/script_thread.h"

namespace dravnik::ui {

struct VariableRow {
    std::string name;   // "timer", "#name" or "$name"
    std::string value;  // decimal for numbers and the timer, the text for strings
    friend bool operator==(const VariableRow&, const VariableRow&) = default;
};

// The row "timer" (when shown: milliseconds since the script's timer base,
// read at `now`), then one row per numeric and string variable in the
// order of the slot's display list.
std::vector<VariableRow> VariableRows(const core::TScanThread& script, bool showTimer, std::uint32_t now);

// A keystroke in a value cell: "#name" takes the text as an integer; any
// other row names the string variable without its first character. A text
// that is no integer or a name the store does not hold changes nothing
// (so the "timer" row cannot be changed). True when a value was set.
bool ApplyVariableEdit(core::VariableStore& store, std::string_view rowName, std::string_view text);

}  // namespace dravnik::ui
