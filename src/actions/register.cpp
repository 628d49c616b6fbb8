#include "actions/statements.h"

namespace dravnik::actions {

void RegisterActionStatements(core::StatementRegistry& statements, core::ValueRegistry& values) {
    (void)values;
    RegisterSetStatement(statements);
    RegisterGetStatement(statements);
    RegisterMessageStatements(statements);
    RegisterAlertStatements(statements);
    RegisterMouseStatements(statements);
    RegisterKeyStatements(statements);
    RegisterSendexStatement(statements);
    RegisterWindowStatements(statements);
    RegisterProcessStatements(statements);
    RegisterFileStatements(statements);
    RegisterArrayFileStatements(statements);
    RegisterMemoryStatements(statements);
    RegisterMacroStatements(statements);
    RegisterSearchFunctions(values);
}

}  // namespace dravnik::actions
