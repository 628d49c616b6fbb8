// The commands of the check of scripts: the Settings item that switches
// the question before a script with errors starts.
#pragma once

#include "ui/command_table.h"

namespace dravnik::ui {

void RegisterCheckCommands(CommandTable& table);

}  // namespace dravnik::ui
