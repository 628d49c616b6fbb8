#include "actions/statements.h"

namespace dravnik::actions {

void RegisterActionStatements(core::StatementRegistry& statements, core::ValueRegistry& values) {
    (void)values;
    RegisterSetStatement(statements);
    RegisterGetStatement(statements);
    RegisterMessageStatements(statements);
    RegisterAlertStatements(statements);
}

}  // namespace dravnik::actions
