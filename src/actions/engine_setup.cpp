#include "actions/engine_setup.h"

#include "actions/statements.h"
#include "core/value_families.h"
#include "core/values.h"

namespace dravnik::actions {

namespace {

// Every family of values and statements, the language's and the actions'.
void RegisterEveryFamily(core::ValueRegistry& values, core::StatementRegistry& statements) {
    core::RegisterBasicValues(values);
    core::RegisterScriptValues(values);
    core::RegisterTimeValues(values);
    core::RegisterWindowValues(values);
    core::RegisterTextFunctions(values);
    core::RegisterNumberFunctions(values);
    core::RegisterColourFunctions(values);
    core::RegisterFileFunctions(values);
    core::RegisterCharacterValues(values);
    RegisterSearchFunctions(values);

    core::RegisterFlowStatements(statements);
    core::RegisterProcedureStatements(statements);
    core::RegisterFlowChecks(statements);
    core::RegisterScriptStatements(statements);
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
}

}  // namespace

ReadyEngine::ReadyEngine(platform::Platform& platform, core::ScriptHost& host, client::ClientProfiles& profiles)
    : recorder_(platform), engine_(platform, host, profiles, &recorder_), plugins_(engine_.Values(), platform) {
    RegisterEveryFamily(engine_.Values(), engine_.Statements());
}

ReadyEngine::~ReadyEngine() {
    engine_.ShutdownAll();
    plugins_.Unload();
}

}  // namespace dravnik::actions
