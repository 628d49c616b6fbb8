// The action statements: what scripts do to the world. Each family lives in
// a file of its own; ReadyEngine (engine_setup.h) registers them all.
#pragma once

#include "core/statements.h"
#include "core/values.h"

namespace dravnik::actions {

void RegisterSetStatement(core::StatementRegistry& statements);
void RegisterGetStatement(core::StatementRegistry& statements);
void RegisterMessageStatements(core::StatementRegistry& statements);
void RegisterAlertStatements(core::StatementRegistry& statements);
void RegisterMouseStatements(core::StatementRegistry& statements);
void RegisterKeyStatements(core::StatementRegistry& statements);
void RegisterSendexStatement(core::StatementRegistry& statements);
void RegisterWindowStatements(core::StatementRegistry& statements);     // showwindow, flash, printscreen, injection
void RegisterProcessStatements(core::StatementRegistry& statements);    // exec, execandwait, terminate
void RegisterFileStatements(core::StatementRegistry& statements);       // file..., dir...
void RegisterArrayFileStatements(core::StatementRegistry& statements);  // load_array, save_array, init_arr
void RegisterMemoryStatements(core::StatementRegistry& statements);     // readmem, writemem
void RegisterMacroStatements(core::StatementRegistry& statements);      // macro_load, macro_play, macro_send

// Value functions of the action families.
void RegisterSearchFunctions(core::ValueRegistry& values);  // findcolor, findimage

}  // namespace dravnik::actions
