#include "actions/statements.h"

namespace dravnik::actions {

void RegisterActionStatements(core::StatementRegistry& statements, core::ValueRegistry& values) {
    (void)values;
    RegisterSetStatement(statements);
    RegisterMessageStatements(statements);
}

}  // namespace dravnik::actions
