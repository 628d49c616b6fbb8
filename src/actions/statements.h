// The action statements: what scripts do to the world. Each family lives in
// a file of its own and registers its handlers here.
#pragma once

#include "core/statements.h"
#include "core/values.h"

namespace dravnik::actions {

void RegisterSetStatement(core::StatementRegistry& statements);
void RegisterGetStatement(core::StatementRegistry& statements);
void RegisterMessageStatements(core::StatementRegistry& statements);
void RegisterAlertStatements(core::StatementRegistry& statements);

// Every action family.
void RegisterActionStatements(core::StatementRegistry& statements, core::ValueRegistry& values);

}  // namespace dravnik::actions
