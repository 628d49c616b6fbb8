/*
 * Builds the rows of the variables table from a script's timer and variable snapshot, and writes a
 * value typed into a row back to the store; row names carry a one-character prefix that edits
 * strip before looking up the variable.
 */
#include "ui/variables_rows.h"

#include "core/text.h"

namespace dravnik::ui {

std::vector<VariableRow> VariableRows(const core::TScanThread& script, bool showTimer, std::uint32_t now) {
    std::vector<VariableRow> rows;
    if (showTimer) rows.push_back({"timer", std::to_string(now - script.TimerBase.load())});
    for (auto& [name, value] : script.Vars().Snapshot()) rows.push_back({name, value});
    return rows;
}

bool ApplyVariableEdit(core::VariableStore& store, std::string_view rowName, std::string_view text) {
    // A name needs its prefix plus at least one character.
    if (rowName.size() < 2) return false;
    const std::string_view name = rowName.substr(1);
    if (rowName.front() == '#') {
        const auto value = core::ToInt(text);
        if (!value || !store.Numeric(name)) return false;
        store.SetNumeric(name, *value);
        return true;
    }
    if (!store.String(name)) return false;
    store.SetString(name, text);
    return true;
}

}  // namespace dravnik::ui
